# Table engine benchmarks: the link-table workload, posts and deletes in big tables, on our
# engine beside SQLite; reading a large keyed table with a memo field beside pxlib.
find_package(SQLite3 REQUIRED)
add_executable(table_bench ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp)
target_link_libraries(table_bench PRIVATE quillon::bde SQLite::SQLite3)
add_test(NAME table_bench.smoke COMMAND table_bench --small)
set_tests_properties(table_bench.smoke PROPERTIES LABELS bench)

add_executable(keyed_read_bench ${CMAKE_CURRENT_LIST_DIR}/KeyedReadBench.cpp)
target_link_libraries(keyed_read_bench PRIVATE quillon::bde quillon_bde_fixtures
                                               benchmark::benchmark_main)
bench_smoke_test(keyed_read_bench)
set_property(TEST keyed_read_bench.smoke APPEND PROPERTY ENVIRONMENT TABLE_BENCH_KEYED_ROWS=2000)
