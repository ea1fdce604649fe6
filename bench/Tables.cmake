# Table engine benchmarks: the link-table workload, posts and deletes in big tables, on our
# engine beside SQLite.
find_package(SQLite3 REQUIRED)
add_executable(table_bench ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp)
target_link_libraries(table_bench PRIVATE quillon::bde SQLite::SQLite3)
add_test(NAME table_bench.smoke COMMAND table_bench --small)
set_tests_properties(table_bench.smoke PROPERTIES LABELS bench)
