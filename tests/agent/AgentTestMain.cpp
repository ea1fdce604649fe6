// The agent's tests share one offscreen QApplication: Paradox's host and its boxes are Qt's.
// Each test has a machine of its own; the application's runtime folder is a scratch one.

#include "tests/support/ScratchFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const quillon::test::ScratchFolder runtime("quillon-agent-runtime");
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
