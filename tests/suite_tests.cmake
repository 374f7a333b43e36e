# Run by CTest before the tests (a TEST_INCLUDE_FILES script): registers one
# test per GoogleTest suite of a program, "<program>:<suite>", which runs the suite's cases in one
# process. Set by the including file: ZVK_SUITES_PROGRAM (the program's
# path), ZVK_SUITES_NAME (its target name).
if(NOT EXISTS "${ZVK_SUITES_PROGRAM}")
  add_test("${ZVK_SUITES_NAME}_NOT_BUILT" "${ZVK_SUITES_PROGRAM}")
  return()
endif()
execute_process(COMMAND "${ZVK_SUITES_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE listed TIMEOUT 120)
if(NOT listed EQUAL 0)
  # The listing runs again as a test of its own, which fails and shows why.
  add_test("${ZVK_SUITES_NAME}_NOT_LISTED" "${ZVK_SUITES_PROGRAM}" --gtest_list_tests)
  return()
endif()
# Brackets and semicolons of parameter texts would keep the lines from
# splitting.
string(REGEX REPLACE "[][;]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line begins in the first column: "Suite." or "Prefix/Suite/0.",
  # then perhaps a comment; its cases follow, indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    # Named with the program: suites of one name stand in several programs.
    set(suite "${CMAKE_MATCH_1}")
    add_test("${ZVK_SUITES_NAME}:${suite}" "${ZVK_SUITES_PROGRAM}" "--gtest_filter=${suite}.*")
    set_tests_properties("${ZVK_SUITES_NAME}:${suite}" PROPERTIES ENVIRONMENT "TZ=UTC")
  endif()
endforeach()
