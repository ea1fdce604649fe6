# The start of the Paradox stand-in beside a bare Qt program that opens one window.
add_executable(bare_qt_window ${CMAKE_CURRENT_LIST_DIR}/programs/BareQtWindow.cpp)
target_link_libraries(bare_qt_window PRIVATE quillon::win_qt Qt6::Widgets)
quillon_delivered_object(paradox_bench_exit EXIT.SDL ${CMAKE_BINARY_DIR}/delivered/bench
                         ${CMAKE_CURRENT_LIST_DIR}/programs/ExitScript.cpp)

add_executable(paradox_start_bench ${CMAKE_CURRENT_LIST_DIR}/ParadoxStartBench.cpp)
target_link_libraries(paradox_start_bench PRIVATE quillon::win quillon::test_support)
target_compile_definitions(paradox_start_bench PRIVATE
    MKMACHINE_PATH="$<TARGET_FILE:mkmachine>"
    BARE_QT_WINDOW_PATH="$<TARGET_FILE:bare_qt_window>"
    EXIT_SCRIPT_PATH="$<TARGET_FILE:paradox_bench_exit>")
add_dependencies(paradox_start_bench mkmachine pdoxwin bare_qt_window paradox_bench_exit)
# Among the tests, one run of each program.
add_test(NAME paradox_start_bench.smoke COMMAND paradox_start_bench 1)
set_tests_properties(paradox_start_bench.smoke PROPERTIES LABELS bench)
