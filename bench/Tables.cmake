# Table engine benchmarks: the link-table workload on our engine beside SQLite.
find_package(SQLite3 REQUIRED)
add_executable(table_bench ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp)
target_link_libraries(table_bench PRIVATE quillon::bde benchmark::benchmark SQLite::SQLite3)
bench_smoke_test(table_bench)
