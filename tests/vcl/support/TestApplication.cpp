/*
 * Holds the one application and scratch machine that the tests share in a function-local static.
 * Start builds the machine before the application and Stop frees them in reverse. The path and
 * journal functions dereference the machine, so they may be called only between the two.
 */
#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Forms.h"
#include "tests/support/ScratchMachine.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace quillon::test {
namespace {

struct World {
    std::unique_ptr<ScratchMachine> machine;
    std::unique_ptr<vcl::TApplication> application;
};

World& TheWorld() {
    static World world;
    return world;
}

} // namespace

void TestApplication::Start(int& argc, char** argv) {
    World& world = TheWorld();
    // A second Start while the application exists changes nothing.
    if (world.application)
        return;
    world.machine = std::make_unique<ScratchMachine>("quillon-vcl");
    // Qt reads this when the application is constructed, so it has to be set before.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    world.application = std::make_unique<vcl::TApplication>(argc, argv);
}

void TestApplication::Stop() {
    World& world = TheWorld();
    world.application.reset();
    world.machine.reset();
}

const std::filesystem::path& TestApplication::JournalPath() {
    return TheWorld().machine->JournalPath();
}

const std::filesystem::path& TestApplication::MachineRoot() {
    return TheWorld().machine->Root();
}

std::vector<JournalEntry> TestApplication::Journal() {
    return ReadJournal(JournalPath());
}

std::vector<JournalEntry>
TestApplication::Journal(const std::map<std::string, std::string>& wanted) {
    return Matching(Journal(), wanted);
}

void TestApplication::ClearJournal() {
    // Opening with trunc empties the file; the temporary stream closes it at once.
    std::ofstream(JournalPath(), std::ios::trunc);
}

} // namespace quillon::test
