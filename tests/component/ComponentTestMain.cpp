// The component's tests share one machine folder and one application object.

#include "component/Vandrel.h"

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/quillon-component-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directories(root / "drive_c" / "windows");
    ::setenv("QUILLON_MACHINE", root.c_str(), 1);
    ::setenv("QUILLON_UNATTENDED", (root / "journal.jsonl").c_str(), 1);
    ::setenv("FAKE_PARADOX_LOG", (root / "paradox.log").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    Vandrel::RegisterVandrel();
    const int result = RUN_ALL_TESTS();
    fs::remove_all(root);
    return result;
}
