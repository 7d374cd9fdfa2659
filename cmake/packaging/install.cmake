# Installing the game as a desktop program (`make install`, PREFIX and DESTDIR honoured) and its Debian
# package (`make package`, CPack). The layout under the prefix:
#
#   bin/tollivex, bin/tollivex-save, bin/tollivex-replay
#   share/games/tollivex/content                             the content; the game finds it from its own place
#   share/applications/world.tollivex.Tollivex.desktop
#   share/icons/hicolor/NxN/apps/tollivex.png                painted at build time (tollivex-sprites --icons)
#   share/metainfo/world.tollivex.Tollivex.metainfo.xml      AppStream
#   share/man/man6/tollivex.6.gz                             written at build time from the --help rows
#
# `game-files` builds exactly what these rules install; the install step itself builds nothing
# (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY), so installing and packaging never wait for the tests, the fuzz target or
# the .NET peer.

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/cmake/packaging)
set(TOLLIVEX_APP_ID world.tollivex.Tollivex)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# --- made at build time ------------------------------------------------------------------------------------
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${ICON_DIR}/painted.stamp
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${ICON_DIR}/hicolor
                   COMMAND tollivex-sprites --icons ${ICON_DIR}
                   COMMAND ${CMAKE_COMMAND} -E touch ${ICON_DIR}/painted.stamp
                   DEPENDS tollivex-sprites
                   COMMENT "Painting the program's icon")

add_executable(tollivex-manpage ${CMAKE_SOURCE_DIR}/tools/manpage/main.cpp)
target_link_libraries(tollivex-manpage PRIVATE tollivex_app)
# Installed compressed, as Debian keeps its manual pages; -n leaves the time out, so the same page gives the same
# bytes.
set(MAN_PAGE ${CMAKE_BINARY_DIR}/man/tollivex.6)
add_custom_command(OUTPUT ${MAN_PAGE} ${MAN_PAGE}.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                   COMMAND tollivex-manpage ${MAN_PAGE}
                   COMMAND gzip -n -9 -f -k ${MAN_PAGE}
                   DEPENDS tollivex-manpage
                   COMMENT "Writing the manual page tollivex(6)")

configure_file(${PACKAGING_DIR}/${TOLLIVEX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${TOLLIVEX_APP_ID}.metainfo.xml @ONLY)

add_custom_target(game-files ALL DEPENDS ${ICON_DIR}/painted.stamp ${MAN_PAGE}.gz)
add_dependencies(game-files tollivex tollivex-save tollivex-replay)

# --- install rules -----------------------------------------------------------------------------------------
# The content path must stay platform::kInstalledContent from bin/.
install(TARGETS tollivex tollivex-save tollivex-replay RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/games/tollivex/content
        PATTERN ".*" EXCLUDE)
install(FILES ${PACKAGING_DIR}/${TOLLIVEX_APP_ID}.desktop DESTINATION share/applications)
install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TOLLIVEX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${MAN_PAGE}.gz DESTINATION share/man/man6)

# --- the Debian package --------------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tollivex)
set(CPACK_PACKAGE_VENDOR "Tollivex World developers")
set(CPACK_PACKAGE_CONTACT "Tollivex World developers <dev@tollivex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D ball-rolling game: the Valley, the Dungeon and Space")
# The long description under the summary line, which CPack puts first.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Tollivex World is a single-player 3D ball-rolling game. Steer the ball, turn\n"
       "the camera, jump and rush through hand-built levels and their Time Attack runs,\n"
       "collect coins, fruits, keys and diamonds, and avoid spikes, acid, flames, lasers\n"
       "and enemies. Plays with keyboard and mouse, gamepads and touch screens.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)               # tollivex_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link, from dpkg-shlibdeps (the renderer links GLVND's libOpenGL); then what SDL
# opens only at run time and the default font the renderer reads: libGL for X11 windows, EGL for Wayland, GLES
# for TOLLIVEX_GL=es. The drivers come with them (libgl1 -> libglx0 -> libglx-mesa0 -> libgl1-mesa-dri); SDL's
# own package brings the X11, Wayland and sound libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgles2, fonts-dejavu-core")
include(CPack)

# --- checks --------------------------------------------------------------------------------------------------
# The installed game, from a temporary prefix, through its first run and the main menu; a missing install rule
# fails here. Then the package: its fields and its file list.
add_test(NAME install.first-run
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -DAPP_ID=${TOLLIVEX_APP_ID}
                 -DVERSION=${PROJECT_VERSION}
                 -P ${CMAKE_SOURCE_DIR}/tests/packaging/installed-game.cmake)
add_test(NAME install.package
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/test-tmp/package
                 -DAPP_ID=${TOLLIVEX_APP_ID} -DVERSION=${PROJECT_VERSION}
                 -P ${CMAKE_SOURCE_DIR}/tests/packaging/package.cmake)
set_tests_properties(install.package PROPERTIES SKIP_REGULAR_EXPRESSION "dpkg-deb is missing")

# The quiet build of `make play`, `make install` and `make package`.
add_test(NAME tools.quiet-build
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/quiet-build.sh ${CMAKE_SOURCE_DIR}/tools/quiet-build.sh
                 ${CMAKE_BINARY_DIR}/test-tmp/quiet-build)
