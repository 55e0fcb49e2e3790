#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"

// Fontconfig keeps the configuration it parsed for the rest of the process, which the leak
// checker reports in every test program that shows text in a window.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
