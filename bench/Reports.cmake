# The report engine on long listings: the first page on the screen at a million rows, the
# peak memory of PDOXWIN.EXE printing a million rows beside a thousand, and printing to
# PDF in pages per second.
quillon_delivered_object(report_bench_listing LISTING.SDL ${CMAKE_BINARY_DIR}/delivered/bench
                         ${CMAKE_CURRENT_LIST_DIR}/programs/PrintListing.cpp)
add_executable(report_bench ${CMAKE_CURRENT_LIST_DIR}/ReportBench.cpp)
target_link_libraries(report_bench PRIVATE quillon::paradox_report)
target_compile_definitions(report_bench PRIVATE
    PDOXWIN_PATH="$<TARGET_FILE:pdoxwin>"
    LISTING_SCRIPT_PATH="$<TARGET_FILE:report_bench_listing>")
add_dependencies(report_bench pdoxwin report_bench_listing)
# Among the tests, tiny: a few hundred rows beside a few thousand.
add_test(NAME report_bench.smoke COMMAND report_bench --rows 300 --small 100 --big 3000)
set_tests_properties(report_bench.smoke PROPERTIES LABELS bench)
# A 25,000-row listing to PDF, whole processes: quillon print beside LibreOffice converting
# the same listing as a formatted document. Among the tests, ours alone on a short listing.
add_executable(listing_bench ${CMAKE_CURRENT_LIST_DIR}/ListingBench.cpp)
target_link_libraries(listing_bench PRIVATE quillon::bde)
target_compile_definitions(listing_bench PRIVATE
    MKMACHINE_PATH="$<TARGET_FILE:mkmachine>"
    QUILLON_PATH="$<TARGET_FILE:quillon>")
add_dependencies(listing_bench mkmachine quillon pdoxwin agent_library agent_form
                 agent_startup_script agent_test_script)
add_test(NAME listing_bench.smoke COMMAND listing_bench --rows 300 --starts 2 --runs 1 --no-office)
set_tests_properties(listing_bench.smoke PROPERTIES LABELS bench)
