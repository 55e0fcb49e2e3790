/*
 * Puts the store's shared globals back to their defaults, and registers the reload of the employee
 * table for a newly connected data folder. A reset drops that registration too, so
 * InstallStoreServices has to run again after ResetStoreState.
 */
#include "store/state.h"

#include <algorithm>
#include <iterator>

#include "store/access_check.h"
#include "store/activitylog.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/payment_terms.h"
#include "store/products.h"
#include "store/progress.h"
#include "store/server_search.h"
#include "store/webtexts.h"

void ResetStoreState() {
    LocalSet = CLocalSet();
    Head = CHead();
    ForgetClientStamp();
    InvoiceCount = 0;
    ForgetProducts();
    CurrentProduct = CProduct();
    {
        // Header and entries change under one hold, so code that takes this mutex never finds one
        // reset without the other.
        std::lock_guard lock(CustomerIndexMutex);
        CustomerIndex = CCustomerIndexHeader();
        CustomerEntries.clear();
    }
    // Pointers, because a braced list of the tables themselves would hold copies and leave the
    // globals unchanged.
    for (CListTable* list : {&DeptList, &CatList, &SubCatList, &LocationList, &CustTypeList, &ShipByList, &ClubList,
                             &ExchangeRateList, &VendorList})
        *list = CListTable();
    for (CListTable& list : ModLists) list = CListTable();
    GlobalSettings = CGlobalSettings();
    std::fill(std::begin(PaymentTermIds), std::end(PaymentTermIds), uint8_t{0});
    WsTexts = CWsTexts();
    SetServerFinder(nullptr);
    ForgetFolderReloads();
    SetSharingRetryBound(30000);
    SetSharingWaitObserver(nullptr);
    SetProgressMaker(nullptr);
    SetCashierChoice({});
    {
        std::lock_guard lock(TCDBMutex);
        TCDB = CEmployeeTable();
    }
    SetAccessCheck(nullptr);
    SetLogIn(nullptr);
    SetPasswordPad(nullptr);
    SetActivityInvoiceSource(nullptr);
    SetActivityCashierSource(nullptr);
}

// AddFolderReload takes a plain function pointer, so the lambda can capture nothing and reaches
// TCDB as a global.
void InstallStoreServices() {
    // A register connected to another data folder works with that folder's employees.
    AddFolderReload(0, [] { TCDB.Load(); });
}
