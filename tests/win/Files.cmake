# Tests of drives, DOS paths, reading and writing files, profile files, WinExec and the
# machine tools.

# Report how they were started and when they first wait, for the tests that start them.
add_executable(win_echo_args ${CMAKE_CURRENT_LIST_DIR}/programs/EchoArgs.cpp)
target_link_libraries(win_echo_args PRIVATE quillon::win)
add_executable(win_start_probe ${CMAKE_CURRENT_LIST_DIR}/programs/StartProbe.cpp)
target_link_libraries(win_start_probe PRIVATE quillon::win)

foreach(test DosPathTest FileReadsTest FileWritesTest MachineTest PrivateFilesTest ProfileTest WinExecTest)
  add_executable(${test} ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp)
  target_link_libraries(${test} PRIVATE quillon::win quillon::test_support GTest::gtest_main)
  gtest_discover_tests(${test})
endforeach()

target_compile_definitions(WinExecTest PRIVATE
  ECHO_ARGS_PROGRAM="$<TARGET_FILE:win_echo_args>"
  START_PROBE_PROGRAM="$<TARGET_FILE:win_start_probe>")
add_dependencies(WinExecTest win_echo_args win_start_probe)

target_compile_definitions(MachineTest PRIVATE
  ECHO_ARGS_PROGRAM="$<TARGET_FILE:win_echo_args>"
  MKMACHINE_PROGRAM="$<TARGET_FILE:mkmachine>"
  QLRUN_PROGRAM="$<TARGET_FILE:qlrun>")
add_dependencies(MachineTest win_echo_args mkmachine qlrun)
