// The main of vcl_units_tests: one temporary machine folder (with C:\WINDOWS), an
// unattended journal, and the application object, for all tests.

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

std::filesystem::path MakeMachine() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vcl-units-machine-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary machine folder");
    const std::filesystem::path machine = pattern;
    std::filesystem::create_directories(machine / "drive_c" / "windows");
    ::setenv("QUILLON_MACHINE", machine.c_str(), 1);
    ::setenv("QUILLON_UNATTENDED", (machine / "journal.jsonl").c_str(), 1);
    return machine;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // also when listing tests without a display
    const std::filesystem::path machine = MakeMachine();
    int result = 0;
    {
        vcl::TApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(machine);
    return result;
}
