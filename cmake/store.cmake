# Save files, settings store and their tools: the tollivex-save tool, the .NET interop peer and its tests, the
# fuzz target of the MS-NRBF reader and its short bounded run.

# --- tollivex-save: dump, load and check save files ----------------------------------------------------------
add_executable(tollivex-save ${CMAKE_SOURCE_DIR}/tools/save/main.cpp)
target_link_libraries(tollivex-save PRIVATE tollivex_game)

add_test(NAME tools.save-tool
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/save-tool.sh $<TARGET_FILE:tollivex-save>
                 ${CMAKE_SOURCE_DIR}/tests/platform/store/nrbf ${CMAKE_BINARY_DIR}/test-tmp/save-tool)

# --- interop with the standard .NET serialiser ---------------------------------------------------------------
# The peer is built with Mono's mcs when it is there; the tests skip (saying so) only when mono itself is absent.
find_program(TOLLIVEX_MONO_EXECUTABLE mono)
find_program(TOLLIVEX_MCS_EXECUTABLE mcs)
set(TOLLIVEX_SAVE_PEER "")
if(TOLLIVEX_MCS_EXECUTABLE)
  set(TOLLIVEX_SAVE_PEER ${CMAKE_BINARY_DIR}/SavePeer.exe)
  add_custom_command(OUTPUT ${TOLLIVEX_SAVE_PEER}
                     COMMAND ${TOLLIVEX_MCS_EXECUTABLE} -nologo -warnaserror -out:${TOLLIVEX_SAVE_PEER}
                             ${CMAKE_SOURCE_DIR}/tests/interop/SavePeer.cs
                     DEPENDS ${CMAKE_SOURCE_DIR}/tests/interop/SavePeer.cs
                     COMMENT "Building the .NET save peer with mcs")
  add_custom_target(save-peer ALL DEPENDS ${TOLLIVEX_SAVE_PEER})
endif()

file(GLOB INTEROP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/interop/*.cpp)
add_executable(tollivex-interop-tests ${INTEROP_TEST_SOURCES})
target_include_directories(tollivex-interop-tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tollivex-interop-tests PRIVATE tollivex_game GTest::gtest GTest::gtest_main)
target_compile_definitions(tollivex-interop-tests PRIVATE
  TOLLIVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOLLIVEX_BINARY_DIR="${CMAKE_BINARY_DIR}"
  TOLLIVEX_MONO="${TOLLIVEX_MONO_EXECUTABLE}" TOLLIVEX_SAVE_PEER="${TOLLIVEX_SAVE_PEER}")
if(TARGET save-peer)
  add_dependencies(tollivex-interop-tests save-peer)
endif()
gtest_discover_tests(tollivex-interop-tests TEST_PREFIX interop. DISCOVERY_TIMEOUT 60)

# --- fuzzing the save-file reader ----------------------------------------------------------------------------
# `make fuzz` configures a clang build with TOLLIVEX_FUZZ=ON and runs the target for long. Any other build gets
# the same target compiled by clang on the side, when clang with libFuzzer is there, for a short bounded run in
# the tests seeded with the fixtures (tests/fuzz/corpus); without clang the deterministic mutation test in
# tests/platform/store covers the same properties.
set(FUZZ_NRBF_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_nrbf_reader.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/store/Nrbf.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/store/NrbfJson.cpp
  ${CMAKE_SOURCE_DIR}/src/data/SaveFormat.cpp
  ${CMAKE_SOURCE_DIR}/src/data/BallProperties.cpp)
set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
set(FUZZ_NRBF_EXECUTABLE "")

if(TOLLIVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TOLLIVEX_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_executable(fuzz_nrbf_reader ${FUZZ_NRBF_SOURCES})
  target_include_directories(fuzz_nrbf_reader PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_nrbf_reader PRIVATE nlohmann_json::nlohmann_json)
  target_compile_options(fuzz_nrbf_reader PRIVATE ${FUZZ_FLAGS} -g -O1)
  target_link_options(fuzz_nrbf_reader PRIVATE ${FUZZ_FLAGS})
  set(FUZZ_NRBF_EXECUTABLE $<TARGET_FILE:fuzz_nrbf_reader>)
else()
  find_program(TOLLIVEX_CLANGXX_EXECUTABLE NAMES clang++ clang++-16 clang++-15 clang++-14)
  if(TOLLIVEX_CLANGXX_EXECUTABLE AND NOT DEFINED TOLLIVEX_CLANG_HAS_LIBFUZZER)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-probe/probe.cpp
         "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
    execute_process(COMMAND ${TOLLIVEX_CLANGXX_EXECUTABLE} ${FUZZ_FLAGS} probe.cpp -o probe
                    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-probe RESULT_VARIABLE probe_status
                    OUTPUT_QUIET ERROR_QUIET)
    if(probe_status EQUAL 0)
      set(TOLLIVEX_CLANG_HAS_LIBFUZZER ON CACHE INTERNAL "clang++ links -fsanitize=fuzzer")
    else()
      set(TOLLIVEX_CLANG_HAS_LIBFUZZER OFF CACHE INTERNAL "clang++ links -fsanitize=fuzzer")
    endif()
  endif()
  if(TOLLIVEX_CLANG_HAS_LIBFUZZER)
    # One object per source, so the side build runs in parallel with the rest.
    set(fuzz_objects)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-side)
    foreach(src ${FUZZ_NRBF_SOURCES})
      get_filename_component(stem ${src} NAME_WE)
      set(obj ${CMAKE_BINARY_DIR}/fuzz-side/${stem}.o)
      add_custom_command(OUTPUT ${obj}
                         COMMAND ${TOLLIVEX_CLANGXX_EXECUTABLE} -std=c++20 -g -O1 ${FUZZ_FLAGS}
                                 -Wall -Wextra -Wpedantic -Wno-unused-parameter
                                 -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_SOURCE_DIR}/tests -c ${src} -o ${obj}
                         DEPENDS ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/NrbfFuzzCheck.h
                                 ${CMAKE_SOURCE_DIR}/src/platform/store/Nrbf.h
                                 ${CMAKE_SOURCE_DIR}/src/platform/store/NrbfJson.h
                                 ${CMAKE_SOURCE_DIR}/src/data/SaveFormat.h
                         COMMENT "clang (libFuzzer): ${stem}.cpp")
      list(APPEND fuzz_objects ${obj})
    endforeach()
    set(FUZZ_NRBF_EXECUTABLE ${CMAKE_BINARY_DIR}/fuzz_nrbf_reader)
    add_custom_command(OUTPUT ${FUZZ_NRBF_EXECUTABLE}
                       COMMAND ${TOLLIVEX_CLANGXX_EXECUTABLE} ${FUZZ_FLAGS} ${fuzz_objects} -o ${FUZZ_NRBF_EXECUTABLE}
                       DEPENDS ${fuzz_objects}
                       COMMENT "Linking the fuzz target fuzz_nrbf_reader")
    add_custom_target(fuzz-nrbf-side ALL DEPENDS ${FUZZ_NRBF_EXECUTABLE})
  endif()
endif()

# The short run: a few seconds from the fixtures, new inputs in a scratch folder, any finding fails the test.
if(FUZZ_NRBF_EXECUTABLE)
  set(fuzz_work ${CMAKE_BINARY_DIR}/test-tmp/fuzz-nrbf)
  add_test(NAME fuzz.nrbf-reader-short
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   sh -c "rm -rf '${fuzz_work}' && mkdir -p '${fuzz_work}/new' && cd '${fuzz_work}' && exec \"$0\" -max_total_time=3 -timeout=5 -rss_limit_mb=2048 -seed=1 -print_final_stats=1 -artifact_prefix='${fuzz_work}/' new '${CMAKE_SOURCE_DIR}/tests/fuzz/corpus'"
                   ${FUZZ_NRBF_EXECUTABLE})
endif()

# --- the store benchmark compares with the .NET peer ---------------------------------------------------------
target_compile_definitions(tollivex-bench PRIVATE
  TOLLIVEX_MONO="${TOLLIVEX_MONO_EXECUTABLE}" TOLLIVEX_SAVE_PEER="${TOLLIVEX_SAVE_PEER}")
if(TARGET save-peer)
  add_dependencies(tollivex-bench save-peer)
endif()

# --- bad input files and a disk that refuses: refused in one line, never an exception or a hang ---------------
add_test(NAME tools.bad-input
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/bad-input.sh $<TARGET_FILE:tollivex> $<TARGET_FILE:tollivex-replay>
                 $<TARGET_FILE:tollivex-save> ${CMAKE_BINARY_DIR}/test-tmp/bad-input)

# --- killed while saving: every file stays readable (by tollivex-save and the .NET peer), a win whole or absent
add_test(NAME tools.kill-during-save
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/kill-during-save.sh $<TARGET_FILE:tollivex>
                 $<TARGET_FILE:tollivex-save> ${CMAKE_SOURCE_DIR}/tests/replays/level-1-1.tvxr
                 ${CMAKE_BINARY_DIR}/test-tmp/kill-during-save "${TOLLIVEX_MONO_EXECUTABLE}" "${TOLLIVEX_SAVE_PEER}" 5)
