// Tests that drive the component share one machine folder and one application object.

#include "TestMachine.h"

#include "component/Vandrel.h"

#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    quillon_test::TestMachine::Create();
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        vcl::TApplication application(argc, argv);
        Vandrel::RegisterVandrel();
        result = RUN_ALL_TESTS();
    }
    quillon_test::TestMachine::Destroy();
    return result;
}
