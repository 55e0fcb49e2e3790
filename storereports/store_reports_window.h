#pragma once
// "Store Reports": the main store's desk for its remote stores. It lists the stores it works
// on, fetches their report files from the exchange folder and reports their sales of today and
// of a period from the files already fetched.
#include <string>

#include "platform/listview.h"
#include "platform/wnd.h"

class CStoreReports : public CDialog {
public:
    explicit CStoreReports(CWnd* parent = nullptr);

    std::string StoreChoice = "all";

    void ReportSales();
    void ReportSummary();

protected:
    BOOL OnInitDialog() override;
    void FillStoreList();
    void OnStores();
    void OnGetSales();
    void OnGetDetailed();
    void OnGetInventory();
    void OnInventory();
    void OnNewStores();
    DECLARE_MESSAGE_MAP()

    CListCtrl List;
};
