// The main of the form tests: one application on Qt's offscreen platform reading the
// station, on a scratch machine (for the station) whose journal each test starts empty, so
// that no box or menu waits.

#include "tests/paradox/form/TestWorld.h"
#include "tests/support/ScratchMachine.h"

#include "platform/win/qt/StationNotifier.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace formtest {
namespace {

std::unique_ptr<quillon::test::ScratchMachine>& Machine() {
    static std::unique_ptr<quillon::test::ScratchMachine> machine;
    return machine;
}

class EmptyJournalPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ClearJournal(); }
};

} // namespace

void ClearJournal() {
    std::ofstream(Machine()->JournalPath(), std::ios::trunc);
}

std::vector<quillon::test::JournalEntry> Journal(const std::map<std::string, std::string>& wanted) {
    return quillon::test::Matching(quillon::test::ReadJournal(Machine()->JournalPath()), wanted);
}

} // namespace formtest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    formtest::Machine() = std::make_unique<quillon::test::ScratchMachine>("quillon-form");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        QApplication application(argc, argv);
        win::qt::InstallStationNotifier();
        ::testing::UnitTest::GetInstance()->listeners().Append(new formtest::EmptyJournalPerTest);
        result = RUN_ALL_TESTS();
    }
    formtest::Machine().reset();
    return result;
}
