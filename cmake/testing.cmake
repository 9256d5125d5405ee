# One place for how tests run: GoogleTest through CTest, headless backend, a time-out.
# (scripts/test sets the sanitizers' options for the whole run, suppressions included.)
# A cross build for Windows has no GoogleTest of its system: it builds one from the sources that
# Debian's googletest package installs.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(NUMPLACE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its CMake files give the GTest:: names of the installed package as well.
  add_subdirectory(${NUMPLACE_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# gtest_discover_tests cuts a list property at its first element, so this is one variable.
set(NUMPLACE_TEST_ENV "NUMPLACE_BACKEND=headless")
set(NUMPLACE_TEST_TIMEOUT 300)

# numplace_gtest(NAME SOURCES... LIBS libs...): a GoogleTest program whose tests CTest runs.
function(numplace_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Test programs of a cross build are listed when CTest runs, through the emulator (Wine), in
  # the environment that the test run sets up, not at build time.
  if(CMAKE_CROSSCOMPILING)
    set(discovery_mode PRE_TEST)
  else()
    set(discovery_mode POST_BUILD)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE ${discovery_mode}
    PROPERTIES ENVIRONMENT "${NUMPLACE_TEST_ENV}" TIMEOUT ${NUMPLACE_TEST_TIMEOUT} LABELS unit)
endfunction()
