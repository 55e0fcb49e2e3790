#pragma once
// "Customer": the customer editor, on a stored customer or a new one.
#include <cstdint>
#include <optional>
#include <string>

#include "customers/customer_edit.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/datepicker.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/tab.h"
#include "platform/wnd.h"

class CCustomerNew : public CDialog {
public:
    explicit CCustomerNew(CWnd* parent = nullptr);
    // In: the customer to edit, 0 for a new one. Out after OK: the saved customer's id.
    uint16_t CustomerId = 0;
    // The first name of a new customer.
    std::string InitialName;
    static constexpr UINT kLoadMessage = 0x8001;
    static constexpr UINT kLevelMessage = 0x8000;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnLoad(WPARAM, LPARAM);
    LRESULT OnLevelChange(WPARAM, LPARAM);
    void OnLevelClick(UINT id);
    void OnTabChange(NMHDR* header, LRESULT* result);
    void OnDateChange(NMHDR* header, LRESULT* result);
    void OnTypeChange();
    void OnMap();
    void OnPrint();
    void OnPayment();
    void OnHistoryClick(NMHDR* header, LRESULT* result);
    void FillHistory();
    void ArrangePages();
    void ShowPage(int page);
    void FillTypes();
    CCustomerForm ReadForm();

    CTabCtrl Tabs;
    CListCtrl History;
    CComboBox Types, TermsBox;
    CDateTimeCtrl Birthday, LastMailing, FirstPurchase, LastPurchase;
    CButtonST MapButton, PrintButton, PaymentButton, OkButton, CancelButton;
    CFont HistoryFont;
    int LevelChoice = 0;
    bool LevelCheckRunning = false;
    bool TabsInserted = false;
    bool BirthdayChanged = false, MailingChanged = false;
    DECLARE_MESSAGE_MAP()
};
