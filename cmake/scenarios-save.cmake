# Scenario scripts whose save files are checked afterwards: the script runs in a fresh data folder of its own,
# then tests/scenarios/check-saves.cmake reads the files back through tollivex-save and compares the values the
# path must have left.
add_test(NAME scenario-save.new-player
         COMMAND ${CMAKE_COMMAND}
                 -DGAME=$<TARGET_FILE:tollivex> -DSAVE_TOOL=$<TARGET_FILE:tollivex-save>
                 -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/scenarios/new-player.script
                 -DDATA_DIR=${CMAKE_BINARY_DIR}/scenario-data/new-player-save
                 -P ${CMAKE_SOURCE_DIR}/tests/scenarios/check-saves.cmake)
