# Window station benchmarks.
add_executable(station_bench ${CMAKE_CURRENT_LIST_DIR}/StationBench.cpp)
target_link_libraries(station_bench PRIVATE quillon::win benchmark::benchmark)
bench_smoke_test(station_bench)
