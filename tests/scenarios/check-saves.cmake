# Runs the new player's path (SCRIPT) in a fresh DATA_DIR with GAME, then checks its save files with SAVE_TOOL:
# level 2 of the Valley unlocked, level 1's high score and star recorded, and the coins of level 1-1 credited on
# top of the first-run account (0 coins, 5 diamonds).
#   cmake -DGAME=... -DSAVE_TOOL=... -DSCRIPT=... -DDATA_DIR=... -P check-saves.cmake
foreach(var GAME SAVE_TOOL SCRIPT DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check-saves.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${GAME} --headless --data-dir ${DATA_DIR} --fresh --script ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the script failed (status ${status}):\n${out}\n${err}")
endif()

function(dump name outvar)
  execute_process(COMMAND ${SAVE_TOOL} dump ${DATA_DIR}/${name}.bin
                  RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tollivex-save dump ${name}.bin failed: ${err}")
  endif()
  set(${outvar} "${json}" PARENT_SCOPE)
endfunction()

# expect(JSON WANTED PATH...): the value at PATH of JSON is WANTED.
function(expect json wanted)
  string(JSON got ERROR_VARIABLE problem GET "${json}" ${ARGN})
  string(REPLACE ";" "." where "${ARGN}")
  if(problem)
    message(SEND_ERROR "${where}: ${problem}")
  elseif(NOT got STREQUAL wanted)
    message(SEND_ERROR "${where}: expected ${wanted}, found ${got}")
  else()
    message(STATUS "${where} = ${got}")
  endif()
endfunction()

dump(Levels levels)
expect("${levels}" ON 0 levels 1 isUnlocked)        # level 2 of the Valley
expect("${levels}" OFF 0 levels 2 isUnlocked)       # nothing further
expect("${levels}" 1550 0 levels 0 completionScore)
expect("${levels}" 1 0 levels 0 achievedStarCount)
expect("${levels}" 1 0 collectedStarCount)

dump(Painfo account)
expect("${account}" 6 totalCoinCount)               # the six coins of level 1-1
expect("${account}" 5 totalDiamondCount)            # no diamond on that path
