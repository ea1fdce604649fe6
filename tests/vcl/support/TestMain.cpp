// The main of every class-library test program: one application for all tests, and a
// journal that each test starts empty.

#include "tests/vcl/support/TestApplication.h"

#include <gtest/gtest.h>

namespace {

class EmptyJournalPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        quillon::test::TestApplication::ClearJournal();
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quillon::test::TestApplication::Start(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyJournalPerTest);
    const int result = RUN_ALL_TESTS();
    quillon::test::TestApplication::Stop();
    return result;
}
