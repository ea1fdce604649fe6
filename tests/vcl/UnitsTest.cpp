// The main of vcl_units_tests, in a static library with the test bitmaps: the bitmaps then
// reach the program only as Qt carries a static library's resources along, which is what
// the component's bitmaps rely on. The tests' world is the class library's shared one.

#include "tests/vcl/support/TestApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quillon::test::TestApplication::Start(argc, argv);
    const int result = RUN_ALL_TESTS();
    quillon::test::TestApplication::Stop();
    return result;
}
