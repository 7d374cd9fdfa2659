# Installs the build as a package build would (DESTDIR in a temporary folder, prefix /usr/local), then checks that every
# installed part is there and works: the three programs and nothing else in bin, the content, the desktop
# entry, the icons in each size, the AppStream file and the manual page; the installed game runs headless,
# reading its own content (never the build tree's), through its first run and the main menu.
# The folder is outside the build tree on purpose: a program inside it may read the source tree's content.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DAPP_ID=... -DVERSION=... -P installed-game.cmake
foreach(var BUILD_DIR SOURCE_DIR APP_ID VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "installed-game.cmake needs -D${var}=...")
  endif()
endforeach()

set(tmp "$ENV{TMPDIR}")
if(tmp STREQUAL "")
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(WORK ${tmp}/tollivex-install-test-${tag})
file(MAKE_DIRECTORY ${WORK})
message(STATUS "installing into ${WORK}")
set(root ${WORK}/root)
set(prefix ${root}/usr/local)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr/local
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (status ${status}):\n${out}\n${err}")
endif()

# --- the files -----------------------------------------------------------------------------------------------
file(GLOB programs RELATIVE ${prefix}/bin ${prefix}/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "tollivex;tollivex-replay;tollivex-save")
  message(SEND_ERROR "bin holds \"${programs}\", not the game and its two tools")
endif()
foreach(f share/games/tollivex/content/scenes/startup.json share/games/tollivex/content/scenes/mainpage.json
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml share/man/man6/tollivex.6.gz)
  if(NOT EXISTS ${prefix}/${f})
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()
# Each size a desktop looks for, and a PNG of that size (the width and height words of its IHDR chunk).
foreach(size 16 22 24 32 48 64 128 256)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/tollivex.png)
  if(NOT EXISTS ${icon})
    message(SEND_ERROR "no ${size}x${size} icon")
    continue()
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  math(EXPR wanted "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${header}" 32 16 dims)
  string(SUBSTRING "${wanted}" 2 -1 hex)
  string(LENGTH "${hex}" n)
  math(EXPR pad "8 - ${n}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT dims STREQUAL "${zeros}${hex}${zeros}${hex}" OR NOT header MATCHES "^89504e470d0a1a0a")
    message(SEND_ERROR "the ${size}x${size} icon is not a ${size}x${size} PNG (header ${header})")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop exec REGEX "^(Exec|Icon)=")
if(NOT exec STREQUAL "Exec=tollivex;Icon=tollivex")
  message(SEND_ERROR "the desktop entry starts \"${exec}\", not the installed game with its icon")
endif()

# --- the validators, where they are installed ----------------------------------------------------------------
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(SEND_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
else()
  message(STATUS "desktop-file-validate is missing: the desktop entry is not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "appstreamcli validate:\n${out}${err}")
  endif()
else()
  message(STATUS "appstreamcli is missing: the AppStream file is not validated")
endif()

# --- the programs --------------------------------------------------------------------------------------------
execute_process(COMMAND ${prefix}/bin/tollivex --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "Tollivex World ${VERSION}\n")
  message(SEND_ERROR "tollivex --version said \"${out}\" (status ${status})")
endif()

# The manual page lists every option --help lists, and groff reads it without a warning.
execute_process(COMMAND ${prefix}/bin/tollivex --help OUTPUT_VARIABLE help)
set(unpacked ${WORK}/tollivex.6)
execute_process(COMMAND gzip -dc ${prefix}/share/man/man6/tollivex.6.gz OUTPUT_FILE ${unpacked} RESULT_VARIABLE status)
file(READ ${unpacked} page)
if(NOT status EQUAL 0)
  message(SEND_ERROR "the manual page is no gzip file")
endif()
string(REGEX MATCHALL "\n  --[a-z-]+" options "${help}")
if(NOT options)
  message(SEND_ERROR "--help lists no options")
endif()
foreach(option ${options})
  string(STRIP "${option}" option)
  string(REPLACE "-" "\\-" escaped "${option}")
  string(FIND "${page}" "\\fB${escaped}\\fR" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the manual page misses ${option}")
  endif()
endforeach()
find_program(GROFF groff)
if(GROFF)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${unpacked}
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(SEND_ERROR "groff finds faults in the manual page:\n${err}")
  endif()
endif()

# The installed game, away from the source tree and without TOLLIVEX_CONTENT_DIR.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TOLLIVEX_CONTENT_DIR
                        ${prefix}/bin/tollivex --headless --data-dir ${WORK}/data --fresh
                        --script ${SOURCE_DIR}/tests/packaging/first-run-menu.script
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(SEND_ERROR "the installed game failed its first run (status ${status}):\n${out}\n${err}")
endif()
foreach(save Painfo Levels Achievements UpgBallStats)
  if(NOT EXISTS ${WORK}/data/${save}.bin)
    message(SEND_ERROR "the installed game's first run wrote no ${save}.bin")
  endif()
endforeach()

# A copy of the game with no content beside it says so, and never falls back on the build tree.
file(MAKE_DIRECTORY ${WORK}/lonely/bin)
file(COPY ${prefix}/bin/tollivex DESTINATION ${WORK}/lonely/bin)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TOLLIVEX_CONTENT_DIR
                        ${WORK}/lonely/bin/tollivex --headless --data-dir ${WORK}/lonely/data --frames 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "no game content in ${WORK}/lonely/share/games/tollivex/content")
  message(SEND_ERROR "a game without content ran (status ${status}):\n${out}\n${err}")
endif()

file(REMOVE_RECURSE ${WORK})
