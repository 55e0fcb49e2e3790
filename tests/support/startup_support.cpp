/*
 * Drives a whole program start inside the test process: handlers that click the windows away are
 * set on a driver first, then App.InitInstance runs. FreshProcessState lets one test start the
 * program again as if anew.
 */
#include "support/startup_support.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/testdriver.h"
#include "resources/main.h"
#include "resources/settings.h"
#include "sale/sale.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"

int RunStartup() {
    // Declared outside the block because the driver's handlers hold a reference to it: it must
    // outlive the driver.
    bool shown = false;
    {
        CTestDriver driver([&shown](const std::string& message) {
            // A start that ended early never shows the window the driver waits for.
            if (!shown && message.find("never came") != std::string::npos) return;
            // A store that turned the settings starter off never shows it.
            if (message == "expected dialog " + std::to_string(IDD_SETTINGSSTARTER) + " never came") return;
            ADD_FAILURE() << message;
        });
        driver.OnDialog(IDD_MAIN, [&shown](CWindowProbe& main) {
            shown = true;
            main.Click(IDC_MAIN_EXIT);
        });
        CloseSettingsStarter(driver);
        App.InitInstance();
    }
    return shown ? 0 : 1;
}

void FreshProcessState() {
    // App itself is not reset. A global table added to the program needs its line here, or it
    // carries data into the next start.
    LocalSet = CLocalSet();
    Head = CHead();
    TCDB = CEmployeeTable();
    CurrentSale = CSale();
    TermTable = CTermTable();
}

void CloseSettingsStarter(CTestDriver& driver) {
    // This only sets the handler, so call it before the starter can open.
    driver.OnDialog(IDD_SETTINGSSTARTER, [](CWindowProbe& starter) { starter.Click(IDOK); });
}
