#include "app/startup.h"

#include "platform/msgbox.h"
#include "store/customers.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "staff/employees.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/stock.h"
#include "store/vendors.h"
#include "store/webtexts.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

void LoadNamedLists() {
    CListTable* lists[] = {&DeptList, &CatList, &SubCatList, &LocationList};
    const char* names[] = {"Product Dept", "Product Cat", "Product Cat2", "Product Location"};
    for (int i = 0; i < 4; ++i) lists[i]->Load(names[i]);
    for (int group = 1; group <= 16; ++group) ModLists[group - 1].Load(ModListName(group));
    CustTypeList.Load("CustType");
    ShipByList.Load("ShipBy");
    ClubList.Load("Club");
    ExchangeRateList.Load("Exchange Rates");
}

}  // namespace

int RunStartup() {
    if (LocalSet.Load()) return 1;
    // No other data file is touched before the store settings are known to be ours.
    if (Head.CheckVersion() != 0) {
        AfxMessageBox("Can not open Header file. Closing.");
        return 1;
    }
    if (LocalSet.LineWidth < 20 || LocalSet.LineWidth > 60) LocalSet.LineWidth = 32;
    InitNumberFormats();
    GlobalSettings.Load();
    LoadProducts();
    if (!AllocateCustomerIndex()) {
        AfxMessageBox("Not enough memory to run");
        return 1;
    }
    RefreshCustomerIndex(true);
    WsTexts.Load();
    TermTable.BuildDefaultTerms();
    LoadNamedLists();
    TCDB.Load();
    LoadVendorList();
    ReadInvoiceCount(InvoiceCount);
    LocalSet.CurrentInvoice = 0;
    CUpdateOutcome update;
    if (ApplyUpdateFile(&update)) AfxMessageBox(update.Message);
    // The main window and the later start-up steps come here as they are built.
    return 0;
}
