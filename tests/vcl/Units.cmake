# Tests of Graphics, IniFiles and DBTables: vcl_units_tests.

# The main sits in a static library together with the test bitmaps, so that the tests also
# show that a static library's bitmap resources reach the program linking it. Its main is
# found before the shared test main of quillon_vcl_test_support, whose application it uses.
add_library(vcl_units_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/UnitsTest.cpp)
target_link_libraries(vcl_units_test_main PUBLIC quillon_vcl_test_support)
vcl_add_bitmap_resources(vcl_units_test_main ${CMAKE_CURRENT_LIST_DIR}/data/Palette16.bmp)

add_executable(vcl_units_tests
    ${CMAKE_CURRENT_LIST_DIR}/UnitsGraphicsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnitsIniFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnitsTableTest.cpp
)
target_link_libraries(vcl_units_tests PRIVATE vcl_units_test_main quillon::vcl quillon::bde
                      GTest::gtest Qt6::Gui)
target_compile_definitions(vcl_units_tests PRIVATE
    VCL_UNITS_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
gtest_discover_tests(vcl_units_tests DISCOVERY_TIMEOUT 30
                     PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
