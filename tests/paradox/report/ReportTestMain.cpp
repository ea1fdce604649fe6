// The main of the report tests: the shared world around every test.

#include "tests/paradox/report/ReportTestWorld.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    paradox::test::ReportTestWorld::Start(argc, argv);
    const int result = RUN_ALL_TESTS();
    paradox::test::ReportTestWorld::Stop();
    return result;
}
