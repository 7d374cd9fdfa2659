# Runs a scenario script (SCRIPT) in a fresh DATA_DIR with GAME, then checks its save files with SAVE_TOOL
# against EXPECTATIONS, a file of dump() and expect() lines (<script>-saves.cmake beside the script).
#   cmake -DGAME=... -DSAVE_TOOL=... -DSCRIPT=... -DDATA_DIR=... -DEXPECTATIONS=... [-DREPLAY=...] -P check-saves.cmake
# With REPLAY the replay plays first and the script then checks where it ended.
foreach(var GAME SAVE_TOOL SCRIPT DATA_DIR EXPECTATIONS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check-saves.cmake needs -D${var}=...")
  endif()
endforeach()

set(replay_args)
if(DEFINED REPLAY)
  set(replay_args --replay ${REPLAY})
endif()
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA_DIR} --fresh ${replay_args} --script ${SCRIPT}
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

include(${EXPECTATIONS})
