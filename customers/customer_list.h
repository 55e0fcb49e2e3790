#pragma once
// "Customers": the customer file listed, filtered, searched, marked, printed and pruned; the
// accounts commands go to the receivables services.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/button.h"
#include "platform/listview.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "store/customer_queries.h"

class CCustomerList : public CDialog {
public:
    explicit CCustomerList(CWnd* parent = nullptr);
    ~CCustomerList() override;
    // The radio position of the filter that last filled the list: 0 all, 1-6 price levels 0-5,
    // 7 the search, 8 a mailing list.
    int ListMode = 0;
    // The file the last export or import chose.
    std::string FilePath;
    // Posted by the export and import thread: the running count, and the end of the run.
    static constexpr UINT kCountMessage = 0x8000 + 40;
    static constexpr UINT kRunEndMessage = 0x8000 + 41;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnExport();
    void OnImport();
    LRESULT OnRunCount(WPARAM count, LPARAM);
    LRESULT OnRunEnd(WPARAM, LPARAM);
    void OnModeClick(UINT id);
    void OnSearch();
    void OnMailingList();
    void OnEdit();
    void OnNew();
    void OnDelete();
    void OnDeleteMarked();
    void OnDeleteAll();
    void OnDefineFields();
    void OnBalance();
    void OnBalanceList();
    void OnPayment();
    void OnPaymentsReport();
    void OnSalesBalanceReport();
    void OnAllPayments();
    void OnListedReport();
    void OnResetBalance();
    void OnResetAll();
    void OnFindDates(UINT id);
    void OnMark();
    void OnMarkListed();
    void OnUnmarkAll();
    void OnListMarked();
    void OnPrint();
    void OnListDoubleClick(NMHDR* header, LRESULT* result);

    // The customer a one-customer command works on: the selected row's, else one picked in the
    // finder; 0 when none. row is the selected row, -1 when the finder gave the customer.
    uint16_t CurrentCustomer(int& row);
    void Refill();
    void FillRows(const std::vector<CCustomerListRow>& rows);
    std::vector<uint16_t> ListedIds() const;
    // The export and import runs: one at a time, on a thread that posts its count and its end.
    struct CRunResult;
    bool RunRefused();
    void BeginRun(std::function<void(HWND, CRunResult&)> work);
    void ShowRunControls(bool running);

    CListCtrl List;
    CToolTipCtrl Tips;
    CButtonST Buttons[8];
    std::thread Worker;
    std::shared_ptr<CRunResult> Run;
    std::optional<CWaitCursor> RunCursor;
    DECLARE_MESSAGE_MAP()
};
