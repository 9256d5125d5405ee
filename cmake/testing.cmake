# One place for how tests run: GoogleTest through CTest, headless backend, a time-out.
# (scripts/test sets the sanitizers' options for the whole run, suppressions included.)
find_package(GTest REQUIRED)
include(GoogleTest)

# gtest_discover_tests cuts a list property at its first element, so this is one variable.
set(NUMPLACE_TEST_ENV "NUMPLACE_BACKEND=headless")
set(NUMPLACE_TEST_TIMEOUT 300)

# numplace_gtest(NAME SOURCES... LIBS libs...): a GoogleTest program whose tests CTest runs.
function(numplace_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${NUMPLACE_TEST_ENV}" TIMEOUT ${NUMPLACE_TEST_TIMEOUT} LABELS unit)
endfunction()
