include(GoogleTest)

set(TORSANEL_SHARED_DATA "${CMAKE_SOURCE_DIR}/../shared/data" CACHE PATH
  "The folder of real anatomical data the tests that need it read")

# torsanel_add_test(NAME n SOURCES ... LIBS ... LABELS ... [ENVIRONMENT var=value ...])
# One test executable per feature folder. CTest sees each of its cases as a test of its own, named
# n.Suite.Case, with the labels and the environment given; the cases are listed when CTest starts, so
# building needs no display. A program labelled "gui" is listed and run through cmake/with-display: on
# a display of its own out of the "displays" CTest hands out (scripts/test gives it several virtual X
# servers, so window tests run side by side), else on the display there is, one at a time.
function(torsanel_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(lock "")
  if("gui" IN_LIST T_LABELS)
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/with-display)
    # Cases that open windows on one display take focus from each other: each gets a display.
    set(lock "RESOURCE_GROUPS displays:1")
  endif()
  gtest_discover_tests(${T_NAME}
    TEST_PREFIX "${T_NAME}."
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)
  # Labels and environment are set on the listed cases afterwards: passed to the discovery, a list
  # loses its separators. Tests that need the real anatomical data find it here, and skip saying so
  # without it.
  set(environment "TORSANEL_SHARED_DATA=${TORSANEL_SHARED_DATA}" ${T_ENVIRONMENT})
  set(properties "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${properties}"
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES\n"
    "    LABELS [==[${T_LABELS}]==]\n"
    "    ENVIRONMENT [==[${environment}]==] ${lock})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()
