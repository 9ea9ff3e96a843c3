# SPDX-License-Identifier: MIT
# GoogleTest and Qt Test from the distribution; every case is registered with
# CTest by name.
find_package(GTest REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
include(GoogleTest)

# kelvo_add_test(NAME SOURCES... LIBS ...): one test executable, its cases
# discovered by CTest and labelled with NAME, so a run can pick a program's
# cases (ctest -L) whatever they are called. Its main gives each run a fresh
# home.
function(kelvo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport testsupport_main GTest::gtest
                                          project_options)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()

# kelvo_add_command_test(NAME COMMAND [ARG...]): a test that is one command
# line, run with a fresh home as the test programs are.
function(kelvo_add_command_test name)
    add_test(NAME ${name} COMMAND with-temp-home ${ARGN})
endfunction()
