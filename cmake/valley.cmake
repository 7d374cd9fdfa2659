# The levels' replays (every chapter's: the target keeps its first name).
#
# tollivex-pilot plays a level along its route (tests/replays/<level>.route) and records the inputs as a
# replay; `cmake --build <dir> --target valley-replays` records every level again after a level changes (the
# replays are committed). Each replay is checked by its script as the CTest case replay.level-C-N (see
# desktop.cmake); the Time Attack runs of the same replays are cases of tollivex-tests (ChapterTimeAttack).
add_executable(tollivex-pilot ${CMAKE_SOURCE_DIR}/tools/pilot/main.cpp)
target_link_libraries(tollivex-pilot PRIVATE tollivex_app)

file(GLOB VALLEY_ROUTES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/replays/*.route)
set(_valley_commands)
foreach(route ${VALLEY_ROUTES})
  get_filename_component(name ${route} NAME_WE)
  list(APPEND _valley_commands COMMAND tollivex-pilot ${route} ${CMAKE_SOURCE_DIR}/tests/replays/${name}.tvxr)
endforeach()
add_custom_target(valley-replays ${_valley_commands} DEPENDS tollivex-pilot
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} COMMENT "Recording the Valley levels' replays")
