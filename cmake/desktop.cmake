# The input layer (src/platform/input) and the desktop driver (src/platform/desktop), and their tests.
#
# Two libraries, so that the headless game never needs SDL:
#   tollivex_controls  src/platform/input: input bindings, the input-to-widget mapping, replays and their text
#                      form; no SDL, always built (with the tollivex-replay tool)
#   tollivex_desktop   src/platform/desktop: SDL2 window, OpenGL renderer, audio device, screenshots;
#                      TOLLIVEX_DESKTOP=ON
# Neither folder is in tollivex_platform's glob list.

set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/src/platform/desktop)
file(GLOB CONTROLS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/input/*.cpp)

add_library(tollivex_controls STATIC ${CONTROLS_SOURCES})
target_link_libraries(tollivex_controls PUBLIC tollivex_platform)
target_link_libraries(tollivex_app PUBLIC tollivex_controls)

# tollivex-replay: replays from text (scripted stick paths) and a frame-by-frame listing of a replay.
add_executable(tollivex-replay ${CMAKE_SOURCE_DIR}/tools/replay/main.cpp)
target_link_libraries(tollivex-replay PRIVATE tollivex_controls)

if(TOLLIVEX_DESKTOP)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${DESKTOP_DIR}/*.cpp)
  add_library(tollivex_desktop STATIC ${DESKTOP_SOURCES})
  target_link_libraries(tollivex_desktop PUBLIC tollivex_controls
                        PRIVATE SDL2::SDL2 OpenGL::GL PkgConfig::STB)
  target_compile_definitions(tollivex_desktop PRIVATE GL_GLEXT_PROTOTYPES)
  target_link_libraries(tollivex_app PUBLIC tollivex_desktop)
  target_compile_definitions(tollivex_app PUBLIC TOLLIVEX_WITH_DESKTOP=1)
  # The screenshot test reads the pictures back with stb_image.
  target_link_libraries(tollivex-tests PRIVATE PkgConfig::STB)
  target_compile_definitions(tollivex-tests PRIVATE TOLLIVEX_WITH_DESKTOP=1)
endif()

if(TOLLIVEX_DESKTOP)
  # The window's own input test needs SDL and a display: CTest runs it once more under Xvfb (elsewhere it
  # skips itself).
  target_link_libraries(tollivex-tests PRIVATE SDL2::SDL2)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME desktop.window-input
             COMMAND ${XVFB_RUN} -a $<TARGET_FILE:tollivex-tests> --gtest_filter=DesktopWindowTest.*)
  endif()
endif()

# Plays proven by input: every tests/replays/NAME.script runs after the replay NAME.tvxr (recorded with
# --record) or NAME.txt (written as text, compiled here by tollivex-replay) and checks where the play ended,
# e.g. `expect-text "Canvas/Result/Title" "Level 1-1 Success"`; a NAME-saves.cmake beside them checks the save
# files it left as well.
set(REPLAY_DIR ${CMAKE_SOURCE_DIR}/tests/replays)
file(GLOB REPLAY_SCRIPTS CONFIGURE_DEPENDS ${REPLAY_DIR}/*.script)
set(COMPILED_REPLAYS)
foreach(script ${REPLAY_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  if(EXISTS ${REPLAY_DIR}/${name}.tvxr)
    set(replay ${REPLAY_DIR}/${name}.tvxr)
  else()
    set(replay ${CMAKE_BINARY_DIR}/replays/${name}.tvxr)
    add_custom_command(OUTPUT ${replay}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/replays
                       COMMAND tollivex-replay compile ${REPLAY_DIR}/${name}.txt ${replay}
                       DEPENDS ${REPLAY_DIR}/${name}.txt tollivex-replay
                       COMMENT "Compiling the replay ${name}" VERBATIM)
    list(APPEND COMPILED_REPLAYS ${replay})
  endif()
  if(EXISTS ${REPLAY_DIR}/${name}-saves.cmake)
    # Its save files are checked too, read back through tollivex-save (tests/scenarios/check-saves.cmake).
    add_test(NAME replay.${name}
             COMMAND ${CMAKE_COMMAND}
                     -DGAME=$<TARGET_FILE:tollivex> -DSAVE_TOOL=$<TARGET_FILE:tollivex-save> -DREPLAY=${replay}
                     -DSCRIPT=${script} -DDATA_DIR=${CMAKE_BINARY_DIR}/replay-data/${name}
                     -DEXPECTATIONS=${REPLAY_DIR}/${name}-saves.cmake
                     -P ${CMAKE_SOURCE_DIR}/tests/scenarios/check-saves.cmake)
  else()
    add_test(NAME replay.${name}
             COMMAND tollivex --headless --data-dir ${CMAKE_BINARY_DIR}/replay-data/${name} --fresh
                     --replay ${replay} --script ${script})
  endif()
endforeach()
add_custom_target(replays ALL DEPENDS ${COMPILED_REPLAYS})
