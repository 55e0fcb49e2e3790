#include "app/startup.h"

#include "platform/msgbox.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

int RunStartup() {
    if (LocalSet.Load()) return 1;
    // No other data file is touched before the store settings are known to be ours.
    if (Head.CheckVersion() != 0) {
        AfxMessageBox("Can not open Header file. Closing.");
        return 1;
    }
    if (LocalSet.LineWidth < 20 || LocalSet.LineWidth > 60) LocalSet.LineWidth = 32;
    InitNumberFormats();
    TermTable.BuildDefaultTerms();
    // The main window and the later start-up steps come here as they are built.
    return 0;
}
