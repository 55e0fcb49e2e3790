#pragma once
// "Find a Bad Check" shows the bounced checks of one customer or of all; "Add Bad Check" adds,
// changes, deletes and prints them. The checks live in the store's "Bad Checks" file.
#include <cstdint>
#include <string>

#include "platform/datepicker.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/badchecks.h"

class CSale;

// What "Add Bad Check" proposes for a sale with a customer: every box's text and the date.
struct CBadCheckProposal {
    uint16_t CustomerId = 0;
    std::string CustomerName, CheckNumber, Amount, RecordNumber, Cashier, Staff;
    CDateTime Date;
};
// The sale's customer, its first cheque's number, its total, its invoice number (empty when the
// check's 16 bits cannot hold it), its cashier and staff names and its date.
CBadCheckProposal ProposeBadCheck(const CSale& sale);

// A check or record number as typed, truncated to a whole number; false outside 0-65535.
[[nodiscard]] bool ReadCheckField(const std::string& text, uint16_t& value);

// The listed checks as the "Bad Checks" document on a page printer chosen in the print dialog;
// "There is nothing listed." when the list is empty.
void PrintBadChecks(const CListCtrl& list);

// The list's seven columns with their words.
void MakeBadCheckColumns(CListCtrl& list);

class CBadChecksFind : public CDialog {
public:
    explicit CBadChecksFind(CWnd* parent = nullptr);
    // The customer shown (0: every check).
    uint16_t CustomerId = 0;

protected:
    BOOL OnInitDialog() override;
    void OnCustomer();
    void OnListAll();
    void OnNew();
    void ShowCustomer();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};

class CBadChecksDlg : public CDialog {
public:
    explicit CBadChecksDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnCustomer();
    void OnSave();
    void OnDelete();
    void OnPrint();
    // The record from the boxes; false (with the message shown) when a number is out of range
    // or the cashier declines a check without a customer.
    bool BuildRecord(CBadCheck& check);
    void EmptyBoxes();

    CListCtrl List;
    CDateTimeCtrl DatePicker;
    // The customer chosen with the finder, taken from the sale or from a row, and its name as
    // shown: a typed name is looked up, a kept one is never.
    uint16_t CustomerId = 0;
    std::string CustomerName;
    DECLARE_MESSAGE_MAP()
};

// "Find a Bad Check" on one customer (0: all), modal.
void RunBadChecksFind(uint16_t customer);
