# tollivex-synth: the sound synthesiser that makes content/sounds/*.ogg. `cmake --build <dir> --target sounds`
# regenerates every sound in the source tree (the Ogg Vorbis files are committed; the game never runs the tool).
add_executable(tollivex-synth
  ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/synth/Dsp.cpp
  ${CMAKE_SOURCE_DIR}/tools/synth/Effects.cpp
  ${CMAKE_SOURCE_DIR}/tools/synth/Music.cpp
  ${CMAKE_SOURCE_DIR}/tools/synth/SpaceSounds.cpp
  ${CMAKE_SOURCE_DIR}/tools/synth/DungeonSounds.cpp)
target_link_libraries(tollivex-synth PRIVATE tollivex_platform)

add_custom_target(sounds
  COMMAND tollivex-synth ${CMAKE_SOURCE_DIR}/content/sounds
  DEPENDS tollivex-synth
  COMMENT "Synthesising content/sounds")
