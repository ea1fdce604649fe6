// The tests of the Paradox stand-in share one machine per test program and a Qt
// application on the offscreen platform.

#include "tests/paradox/support/ParadoxMachine.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    paradox_test::ParadoxMachine::Create();
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    paradox_test::ParadoxMachine::Destroy();
    return result;
}
