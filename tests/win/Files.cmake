# Tests of drives, DOS paths, profile files, WinExec and the machine tools.

# Reports how it was started, for the tests that start it.
add_executable(win_echo_args ${CMAKE_CURRENT_LIST_DIR}/programs/EchoArgs.cpp)
target_link_libraries(win_echo_args PRIVATE quillon::win)

foreach(test DosPathTest MachineTest ProfileTest WinExecTest)
  add_executable(${test} ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp)
  target_link_libraries(${test} PRIVATE quillon::win GTest::gtest_main)
  gtest_discover_tests(${test})
endforeach()

target_compile_definitions(WinExecTest PRIVATE
  ECHO_ARGS_PROGRAM="$<TARGET_FILE:win_echo_args>")
add_dependencies(WinExecTest win_echo_args)

target_compile_definitions(MachineTest PRIVATE
  ECHO_ARGS_PROGRAM="$<TARGET_FILE:win_echo_args>"
  MKMACHINE_PROGRAM="$<TARGET_FILE:mkmachine>"
  QLRUN_PROGRAM="$<TARGET_FILE:qlrun>")
add_dependencies(MachineTest win_echo_args mkmachine qlrun)
