// The main of the form tests: one application on Qt's offscreen platform reading the
// station, a temporary machine folder (for the station) and a journal that each test starts
// empty, so that no box or menu waits.

#include "tests/paradox/form/TestWorld.h"

#include "platform/win/qt/StationNotifier.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace formtest {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

class EmptyJournalPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ClearJournal(); }
};

} // namespace

std::filesystem::path JournalPath() {
    return Folder() / "journal.jsonl";
}

void ClearJournal() {
    std::ofstream(JournalPath(), std::ios::trunc);
}

std::vector<quillon::test::JournalEntry> Journal(const std::map<std::string, std::string>& wanted) {
    return quillon::test::Matching(quillon::test::ReadJournal(JournalPath()), wanted);
}

bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace formtest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-form-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    formtest::Folder() = pattern;
    std::filesystem::create_directories(formtest::Folder() / "machine" / "drive_c" / "windows");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUILLON_UNATTENDED", formtest::JournalPath().c_str(), 1);
    setenv("QUILLON_MACHINE", (formtest::Folder() / "machine").c_str(), 1);
    int result = 0;
    {
        QApplication application(argc, argv);
        win::qt::InstallStationNotifier();
        ::testing::UnitTest::GetInstance()->listeners().Append(new formtest::EmptyJournalPerTest);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(formtest::Folder(), ignored);
    return result;
}
