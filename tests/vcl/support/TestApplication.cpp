#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Forms.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace quillon::test {
namespace {

struct World {
    std::filesystem::path folder;
    std::filesystem::path journal;
    std::filesystem::path machine;
    std::unique_ptr<vcl::TApplication> application;
};

World& TheWorld() {
    static World world;
    return world;
}

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-vcl-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    return pattern;
}

} // namespace

void TestApplication::Start(int& argc, char** argv) {
    World& world = TheWorld();
    if (world.application)
        return;
    world.folder = MakeTemporaryFolder();
    world.journal = world.folder / "journal.jsonl";
    world.machine = world.folder / "machine";
    std::filesystem::create_directories(world.machine / "drive_c" / "windows");
    std::filesystem::create_directory(world.folder / "run"); // for the window station
    std::filesystem::permissions(world.folder / "run", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (world.folder / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUILLON_UNATTENDED", world.journal.c_str(), 1);
    setenv("QUILLON_MACHINE", world.machine.c_str(), 1);
    world.application = std::make_unique<vcl::TApplication>(argc, argv);
}

void TestApplication::Stop() {
    World& world = TheWorld();
    world.application.reset();
    std::error_code ignored;
    if (!world.folder.empty())
        std::filesystem::remove_all(world.folder, ignored);
}

const std::filesystem::path& TestApplication::JournalPath() {
    return TheWorld().journal;
}

const std::filesystem::path& TestApplication::MachineRoot() {
    return TheWorld().machine;
}

std::vector<JournalEntry> TestApplication::Journal() {
    return ReadJournal(JournalPath());
}

std::vector<JournalEntry>
TestApplication::Journal(const std::map<std::string, std::string>& wanted) {
    return Matching(Journal(), wanted);
}

void TestApplication::ClearJournal() {
    std::ofstream(JournalPath(), std::ios::trunc);
}

bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QTimer wake; // so that `done` is asked again even when nothing else happens
    wake.start(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace quillon::test
