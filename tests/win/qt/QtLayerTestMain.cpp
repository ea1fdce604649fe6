// The Qt layer's tests run in one offscreen QApplication, in a scratch machine whose
// journal each test starts empty.

#include "tests/support/ScratchMachine.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

std::optional<quillon::test::ScratchMachine> machine;

class EmptyJournalPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::ofstream(machine->JournalPath(), std::ios::trunc);
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    machine.emplace("quillon-qt-layer");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        QApplication application(argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyJournalPerTest);
        result = RUN_ALL_TESTS();
    }
    machine.reset();
    return result;
}
