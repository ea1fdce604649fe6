# The report engine on a long listing: first page on screen, printing to PDF in pages per
# second, beside LibreOffice's conversion of the same listing when it is installed.
add_executable(report_bench ${CMAKE_CURRENT_LIST_DIR}/ReportBench.cpp)
target_link_libraries(report_bench PRIVATE quillon::paradox_report)
add_test(NAME report_bench.smoke COMMAND report_bench --rows 300)
set_tests_properties(report_bench.smoke PROPERTIES LABELS bench)
