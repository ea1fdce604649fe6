# Table engine benchmarks: the link-table workload on our engine beside SQLite, and reading
# a large keyed table with a memo field beside pxlib.
find_package(SQLite3 REQUIRED)
add_executable(table_bench ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/KeyedReadBench.cpp)
target_link_libraries(table_bench PRIVATE quillon::bde quillon_bde_fixtures benchmark::benchmark
                                          SQLite::SQLite3)
bench_smoke_test(table_bench)
set_property(TEST table_bench.smoke APPEND PROPERTY ENVIRONMENT TABLE_BENCH_KEYED_ROWS=2000)
