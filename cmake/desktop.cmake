# The desktop driver (src/platform/desktop) and its tests.
#
# Two libraries, so that the headless game never needs SDL:
#   tollivex_controls  input bindings, the input-to-widget mapping and replays; no SDL, always built
#   tollivex_desktop   SDL2 window, OpenGL renderer, audio device, screenshots; TOLLIVEX_DESKTOP=ON
# The folder is not in tollivex_platform's glob list; the files of each library are named here.

set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/src/platform/desktop)
set(CONTROLS_SOURCES ${DESKTOP_DIR}/Controls.cpp ${DESKTOP_DIR}/InputBinding.cpp ${DESKTOP_DIR}/Replay.cpp)

add_library(tollivex_controls STATIC ${CONTROLS_SOURCES})
target_link_libraries(tollivex_controls PUBLIC tollivex_platform)
target_link_libraries(tollivex_app PUBLIC tollivex_controls)

if(TOLLIVEX_DESKTOP)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${DESKTOP_DIR}/*.cpp)
  list(REMOVE_ITEM DESKTOP_SOURCES ${CONTROLS_SOURCES})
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
