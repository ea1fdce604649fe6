# quillon_vcl_test_support: the main and the application of every class-library test
# program (offscreen Qt, a scratch machine with its journal); see TestApplication.h.
add_library(quillon_vcl_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/TestApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp
)
target_link_libraries(quillon_vcl_test_support PUBLIC
    quillon::vcl quillon::test_qt_support GTest::gtest)
