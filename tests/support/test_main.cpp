#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"
#include "support/test_support.h"

namespace {

// Every test starts with the tables, hooks and services of a new process, also when the one
// before it stopped at a failed assertion before putting back what it had set (a handler or
// service that points into its finished body).
class CFolderReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        ResetLinkedFolders();
        InstallLinkedServices();
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformInit(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CFolderReset);
    return RUN_ALL_TESTS();
}
