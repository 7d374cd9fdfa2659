# Scenario scripts whose save files are checked afterwards: the script runs in a fresh data folder of its own,
# then tests/scenarios/check-saves.cmake reads the files back through tollivex-save and compares them with the
# values the path must have left (tests/scenarios/<script>-saves.cmake).
foreach(name new-player economy-loop options-and-goals)
  add_test(NAME scenario-save.${name}
           COMMAND ${CMAKE_COMMAND}
                   -DGAME=$<TARGET_FILE:tollivex> -DSAVE_TOOL=$<TARGET_FILE:tollivex-save>
                   -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/scenarios/${name}.script
                   -DDATA_DIR=${CMAKE_BINARY_DIR}/scenario-data/${name}-save
                   -DEXPECTATIONS=${CMAKE_SOURCE_DIR}/tests/scenarios/${name}-saves.cmake
                   -P ${CMAKE_SOURCE_DIR}/tests/scenarios/check-saves.cmake)
endforeach()
