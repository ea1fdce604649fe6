# Whole runs of the component: Execute to the agent's first reports on the sample report,
# and Execute's own share beside a direct start of Paradox.
add_executable(run_bench ${CMAKE_CURRENT_LIST_DIR}/RunBench.cpp)
target_link_libraries(run_bench PRIVATE quillon::component quillon::vcl quillon::win
                      quillon::test_support ${CMAKE_DL_LIBS})
target_compile_definitions(run_bench PRIVATE
    MKMACHINE_PATH="$<TARGET_FILE:mkmachine>"
    BARE_QT_WINDOW_PATH="$<TARGET_FILE:bare_qt_window>"
    EXIT_SCRIPT_PATH="$<TARGET_FILE:paradox_bench_exit>")
add_dependencies(run_bench mkmachine pdoxwin bare_qt_window paradox_bench_exit agent_library
                 agent_form agent_startup_script agent_test_script)
add_test(NAME run_bench.smoke COMMAND run_bench 1)
set_tests_properties(run_bench.smoke PROPERTIES LABELS bench)
