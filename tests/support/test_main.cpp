#include <gtest/gtest.h>

#include <cstdlib>

#include "app/progress.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    UseProgressWindow();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
