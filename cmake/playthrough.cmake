# The whole game played through by tests/scenarios/playthrough.cmake: every level scene left alone for a few
# seconds in both modes, the three chapters of each mode won one level after the other through the map, and
# every event and the bonus level entered from their buttons.
set(PLAYTHROUGH_ARGS -DGAME=$<TARGET_FILE:tollivex> -DSAVE_TOOL=$<TARGET_FILE:tollivex-save>
                     -DSCENES=${CMAKE_SOURCE_DIR}/content/scenes)
add_test(NAME playthrough.levels-at-rest
         COMMAND ${CMAKE_COMMAND} ${PLAYTHROUGH_ARGS} -DPLAY=rest
                 -DDATA_DIR=${CMAKE_BINARY_DIR}/scenario-data/playthrough-rest
                 -P ${CMAKE_SOURCE_DIR}/tests/scenarios/playthrough.cmake)
foreach(mode 0 1)
  add_test(NAME playthrough.chapters-mode-${mode}
           COMMAND ${CMAKE_COMMAND} ${PLAYTHROUGH_ARGS} -DPLAY=chapters -DMODE=${mode}
                   -DDATA_DIR=${CMAKE_BINARY_DIR}/scenario-data/playthrough-chapters-${mode}
                   -P ${CMAKE_SOURCE_DIR}/tests/scenarios/playthrough.cmake)
endforeach()
add_test(NAME playthrough.events
         COMMAND ${CMAKE_COMMAND} ${PLAYTHROUGH_ARGS} -DPLAY=events
                 -DDATA_DIR=${CMAKE_BINARY_DIR}/scenario-data/playthrough-events
                 -P ${CMAKE_SOURCE_DIR}/tests/scenarios/playthrough.cmake)
