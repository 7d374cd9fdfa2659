# The generated content: tools/content/build.py writes the scenes, templates and materials of content/ and the
# levels' routes (tests/replays/*.route). content.generated makes them all again in a temporary folder and fails
# on any file that differs from the committed one, is missing, or that no generator makes, so a hand edit or a
# generator change without its regenerated files cannot land. Without python3 both tests say so and skip.
find_program(TOLLIVEX_PYTHON3 python3)
if(TOLLIVEX_PYTHON3)
  add_test(NAME content.generated COMMAND ${TOLLIVEX_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/content/build.py --check)
  add_test(NAME tools.content-build
           COMMAND ${TOLLIVEX_PYTHON3} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/tools -p "test_content*.py")
else()
  foreach(name content.generated tools.content-build)
    add_test(NAME ${name}
             COMMAND sh -c "echo '${name} skipped: python3 is not installed (tools/install-deps.sh installs it)'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
endif()
