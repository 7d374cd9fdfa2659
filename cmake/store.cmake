# Save files, settings store and their tools: the tollivex-save tool, the .NET interop peer and its tests, the
# fuzz target of the MS-NRBF reader and its short bounded run.

# --- tollivex-save: dump, load and check save files ----------------------------------------------------------
add_executable(tollivex-save ${CMAKE_SOURCE_DIR}/tools/save/main.cpp)
target_link_libraries(tollivex-save PRIVATE tollivex_game)

add_test(NAME tools.save-tool
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/save-tool.sh $<TARGET_FILE:tollivex-save>
                 ${CMAKE_SOURCE_DIR}/tests/store/nrbf ${CMAKE_BINARY_DIR}/test-tmp/save-tool)
