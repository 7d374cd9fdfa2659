# The whole game played through the headless driver, as one script written here from the scenes the game
# ships, so that a level added later is played too. The run fails on a failed expectation, and on any warning
# or error the game logs on the way (a missing template, a scene that cannot load, a bad reference).
#   cmake -DGAME=... -DSAVE_TOOL=... -DSCENES=content/scenes -DDATA_DIR=... -DPLAY=rest|chapters|events [-DMODE=0|1]
#         -P playthrough.cmake
#
# PLAY=rest: every level scene, in normal play and in Time Attack, loaded and left alone for a few seconds: the
#   ball must still lie still where it was put (not fallen through a floor, not blown away), with no death offer
#   and no result panel.
# PLAY=chapters: a new player's run through the three chapters of one mode (MODE 0 normal, 1 Time Attack) by the
#   map and the result panel: each level won at its portal, Next to the following one, the chapter-unlocked
#   message after level 23, level 24 with no Next; then the chapter's map shows what was won open and each of
#   its level buttons opens that level's scene, and the next chapter is entered through its map. The other
#   mode's map shows none of it. The save files are read afterwards.
# PLAY=events: every event opened in the saves; each button of the events map opens its arena, and the bonus
#   button of the mode selection the bonus level.
foreach(var GAME SAVE_TOOL SCENES DATA_DIR PLAY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "playthrough.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT DEFINED MODE)
  set(MODE 0)
endif()

function(has_scene name outvar)
  if(EXISTS "${SCENES}/${name}.json")
    set(${outvar} TRUE PARENT_SCOPE)
  else()
    set(${outvar} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(s "until-scene mainpage 15\nset-setting int showTutorial 0\n")

if(PLAY STREQUAL "rest")
  file(GLOB files RELATIVE "${SCENES}" "${SCENES}/level *.json")
  list(SORT files)
  foreach(mode 0 1)
    string(APPEND s "set-setting int GameMode ${mode}\n")
    foreach(f ${files})
      string(REGEX REPLACE "\\.json$" "" name "${f}")
      string(APPEND s "load \"${name}\"\nwait 4\nexpect-scene \"${name}\"\n"
                      "expect-velocity Player 0 0 0 1\n"
                      "expect-absent \"alertDialog(Clone)\"\nexpect-absent \"Canvas/gameCompletePanel\"\n")
    endforeach()
  endforeach()
elseif(PLAY STREQUAL "chapters")
  if(MODE EQUAL 1)
    set(mode_button "Time Attack Button")
  else()
    set(mode_button "Normal Button")
  endif()
  # From the main menu to the map of chapter C (1 to 3) of this mode.
  macro(to_map c)
    math(EXPR pos "${c} - 1")
    string(APPEND s "until-scene mainpage\nwait 0.2\nclick \"Canvas/Start Button\"\nuntil-scene gamemode\nwait 0.2\n"
                    "click \"Canvas/${mode_button}\"\nuntil-scene chapters\nwait 0.2\n"
                    "expect-setting int GameMode ${MODE}\n"
                    "click \"LevelsCanvas/Chapters/#${pos}/#0\"\nuntil-scene levels\nwait 0.2\n"
                    "expect-setting int SelectedChapterIndex ${pos}\n")
  endmacro()
  macro(leave_panel button)
    string(APPEND s "click \"Canvas/gameCompletePanel/Window/${button}\"\nwait 0.1\nads close\n")
  endmacro()

  set(played_chapters)
  to_map(1)
  string(APPEND s "expect-sprite \"LevelsCanvas/level 1-1\" level-open\nexpect-sprite \"LevelsCanvas/level 1-2\" level-locked\n"
                  "click \"LevelsCanvas/level 1-1\"\n")
  foreach(c 1 2 3)
    math(EXPR record "${c} + 3 * ${MODE}")   # the chapter record, counted from 1
    set(last 0)
    foreach(n RANGE 1 24)
      has_scene("level ${c}-${n}" here)
      if(NOT here)
        break()
      endif()
      set(last ${n})
      math(EXPR next "${n} + 1")
      has_scene("level ${c}-${next}" has_next)
      string(APPEND s "until-scene \"level ${c}-${n}\"\nwait 0.3\nteleport Player successportal\n"
                      "until-active \"Canvas/gameCompletePanel\" 20\nwait 0.2\nexpect-setting int LevelSuccess 1\n"
                      "expect-text \"Canvas/gameCompletePanel/Window/Title\" \"Level ${c}-${n} Success\"\n")
      if(n EQUAL 23)
        # Passing level 23 opens the next chapter record's first level, once, with a message; the Valley Time
        # Attack is open from the start and nothing follows Space Time Attack.
        if(c LESS 3)
          math(EXPR opened "${record} + 1")
          string(APPEND s "expect-text \"Canvas/alertDialog(Clone)/#0\" \"Chapter ${opened} Unlocked\"\n"
                          "click \"Canvas/alertDialog(Clone)/#2/#2\"\nwait 0.1\n")
        endif()
        string(APPEND s "expect-absent \"alertDialog(Clone)\"\n")
      endif()
      if(n EQUAL 24)
        string(APPEND s "expect-absent \"Canvas/gameCompletePanel/Window/Next Level Button\"\n")
      endif()
      if(n LESS 24 AND has_next)
        leave_panel("Next Level Button")
      else()
        leave_panel("Main Menu Button")
        break()
      endif()
    endforeach()
    if(last EQUAL 0)
      break()
    endif()
    list(APPEND played_chapters "${c}:${last}")

    # The chapter's map: the levels won and the one after the last are open, the rest locked; every level
    # button with a scene opens it.
    to_map(${c})
    math(EXPR after "${last} + 1")
    foreach(n RANGE 1 24)
      if(n LESS_EQUAL after)
        string(APPEND s "expect-sprite \"LevelsCanvas/level ${c}-${n}\" level-open\n")
      else()
        string(APPEND s "expect-sprite \"LevelsCanvas/level ${c}-${n}\" level-locked\n")
      endif()
    endforeach()
    foreach(n RANGE 1 ${last})
      string(APPEND s "click \"LevelsCanvas/level ${c}-${n}\"\nuntil-scene \"level ${c}-${n}\"\nload levels\n"
                      "until-scene levels\nwait 0.2\n")
    endforeach()
    if(c LESS 3)
      math(EXPR nc "${c} + 1")
      if(last GREATER_EQUAL 23)
        string(APPEND s "click \"LevelsCanvas/Main Menu Button\"\n")
        to_map(${nc})
        string(APPEND s "expect-sprite \"LevelsCanvas/level ${nc}-1\" level-open\n"
                        "expect-sprite \"LevelsCanvas/level ${nc}-2\" level-locked\n"
                        "click \"LevelsCanvas/level ${nc}-1\"\n")
      else()
        break()
      endif()
    endif()
  endforeach()
  # The other mode keeps a map of its own: none of these wins shows there.
  if(MODE EQUAL 1)
    set(mode_button "Normal Button")
    set(other 0)
  else()
    set(mode_button "Time Attack Button")
    set(other 1)
  endif()
  string(APPEND s "load mainpage\n")
  set(MODE_SAVED ${MODE})
  set(MODE ${other})
  to_map(1)
  string(APPEND s "expect-sprite \"LevelsCanvas/level 1-1\" level-open\nexpect-sprite \"LevelsCanvas/level 1-2\" level-locked\n"
                  "click \"LevelsCanvas/Main Menu Button\"\n")
  to_map(2)
  string(APPEND s "expect-sprite \"LevelsCanvas/level 2-1\" level-locked\n")
  set(MODE ${MODE_SAVED})
elseif(PLAY STREQUAL "events")
  # A player who has opened every event: each button of the events map opens its arena, and the mode
  # selection's bonus button the bonus level. The saved map is made so by a first start and an edited copy.
  file(MAKE_DIRECTORY "${DATA_DIR}")
  file(WRITE "${DATA_DIR}.first.script" "until-scene mainpage 15\n")
  execute_process(COMMAND ${GAME} --headless --data-dir ${DATA_DIR} --fresh --script ${DATA_DIR}.first.script
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  execute_process(COMMAND ${SAVE_TOOL} dump ${DATA_DIR}/Levels.bin
                  RESULT_VARIABLE dumped OUTPUT_VARIABLE levels ERROR_VARIABLE err2)
  if(NOT status EQUAL 0 OR NOT dumped EQUAL 0)
    message(FATAL_ERROR "the first start failed:\n${out}\n${err}\n${err2}")
  endif()
  foreach(i RANGE 0 4)
    string(JSON levels SET "${levels}" 6 levels ${i} isUnlocked true)
  endforeach()
  file(WRITE "${DATA_DIR}.levels.json" "${levels}")
  execute_process(COMMAND ${SAVE_TOOL} load Levels ${DATA_DIR}.levels.json ${DATA_DIR}/Levels.bin
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tollivex-save load Levels failed: ${err}")
  endif()
  set(keep_saves TRUE)
  string(APPEND s "click \"Canvas/Start Button\"\nuntil-scene gamemode\nwait 0.2\nclick \"Canvas/Events Button\"\n"
                  "until-scene levels\nwait 0.2\nexpect-setting int GameMode 0\n"
                  "expect-setting int SelectedChapterIndex 6\n")
  foreach(n RANGE 1 5)
    string(APPEND s "expect-sprite \"LevelsCanvas/level 0-${n}\" level-open\nclick \"LevelsCanvas/level 0-${n}\"\n"
                    "until-scene \"level 0-${n}\"\nwait 2\nexpect-absent \"Canvas/gameCompletePanel\"\n"
                    "load levels\nuntil-scene levels\nwait 0.2\n")
  endforeach()
  string(APPEND s "click \"LevelsCanvas/Back Button\"\nuntil-scene chapters\nwait 0.2\n"
                  "click \"LevelsCanvas/Main Menu Button\"\nuntil-scene mainpage\nwait 0.2\n"
                  "click \"Canvas/Start Button\"\nuntil-scene gamemode\nwait 0.2\n"
                  "expect-sprite \"Canvas/DailyBonusLevel\" bonus-open\nclick \"Canvas/DailyBonusLevel\"\n"
                  "until-scene \"level 0-x\"\nwait 2\nexpect-setting int Can_Play_Daily_level 0\n")
else()
  message(FATAL_ERROR "PLAY must be rest, chapters or events, not \"${PLAY}\"")
endif()

set(fresh --fresh)
if(keep_saves)
  set(fresh)
endif()
file(MAKE_DIRECTORY "${DATA_DIR}")
set(script "${DATA_DIR}.script")
file(WRITE "${script}" "${s}")
execute_process(COMMAND ${GAME} --headless --data-dir ${DATA_DIR} ${fresh} --script ${script}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the play failed (status ${status}; the script is ${script}):\n${out}\n${err}")
endif()
string(REGEX MATCHALL "\\[(warning|error)\\][^\n]*" logged "${err}")
if(logged)
  string(REPLACE ";" "\n" logged "${logged}")
  message(FATAL_ERROR "the play logged what went wrong (the script is ${script}):\n${logged}")
endif()

if(PLAY STREQUAL "chapters")
  execute_process(COMMAND ${SAVE_TOOL} dump ${DATA_DIR}/Levels.bin
                  RESULT_VARIABLE status OUTPUT_VARIABLE levels ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tollivex-save dump Levels.bin failed: ${err}")
  endif()
  foreach(played ${played_chapters})
    string(REPLACE ":" ";" played "${played}")
    list(GET played 0 c)
    list(GET played 1 last)
    math(EXPR record "${c} - 1 + 3 * ${MODE}")
    math(EXPR i "${last} - 1")
    string(JSON score GET "${levels}" ${record} levels ${i} completionScore)
    if(score LESS_EQUAL 0)
      message(SEND_ERROR "chapter record ${record}, level ${last}: no high score kept (${score})")
    endif()
    if(last LESS 24)
      string(JSON open GET "${levels}" ${record} levels ${last} isUnlocked)
      if(NOT open)
        message(SEND_ERROR "chapter record ${record}, level ${last} + 1 is not kept unlocked")
      endif()
    endif()
  endforeach()
endif()
