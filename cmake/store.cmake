# Save files, settings store and their tools: the tollivex-save tool, the .NET interop peer and its tests, the
# fuzz target of the MS-NRBF reader and its short bounded run.

# --- tollivex-save: dump, load and check save files ----------------------------------------------------------
add_executable(tollivex-save ${CMAKE_SOURCE_DIR}/tools/save/main.cpp)
target_link_libraries(tollivex-save PRIVATE tollivex_game)

add_test(NAME tools.save-tool
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/save-tool.sh $<TARGET_FILE:tollivex-save>
                 ${CMAKE_SOURCE_DIR}/tests/store/nrbf ${CMAKE_BINARY_DIR}/test-tmp/save-tool)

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
