# Tests of the window station and the journal.

# Helper programs the tests run as other processes.
add_executable(station_echo ${CMAKE_CURRENT_LIST_DIR}/station_programs/StationEcho.cpp)
target_link_libraries(station_echo PRIVATE quillon::win)
add_executable(journal_writer ${CMAKE_CURRENT_LIST_DIR}/station_programs/JournalWriter.cpp)
target_link_libraries(journal_writer PRIVATE quillon::win)

add_executable(window_station_test ${CMAKE_CURRENT_LIST_DIR}/WindowStationTest.cpp)
target_link_libraries(window_station_test PRIVATE quillon::win quillon::win_qt quillon::test_support Qt6::Core
                      GTest::gtest_main)
target_compile_definitions(window_station_test PRIVATE
                           STATION_ECHO="$<TARGET_FILE:station_echo>")
add_dependencies(window_station_test station_echo)
gtest_discover_tests(window_station_test)

add_executable(journal_test ${CMAKE_CURRENT_LIST_DIR}/JournalTest.cpp)
target_link_libraries(journal_test PRIVATE quillon::win quillon::test_support GTest::gtest_main)
target_compile_definitions(journal_test PRIVATE JOURNAL_WRITER="$<TARGET_FILE:journal_writer>")
add_dependencies(journal_test journal_writer)
gtest_discover_tests(journal_test)
