#pragma once
// "Receipt Messages": the store's receipt texts in the store settings, shared by every register
// (the header and terms messages of receipts and quotes, the deposit and insurance terms, the
// two customer display lines, the six store information lines and which of them print).
#include <string>

#include "platform/wnd.h"

class CHead;

constexpr int kReceiptMessageLimit = 399;  // what the four receipt and quote messages take
constexpr int kPoleLineLimit = 20;
constexpr int kStoreInfoLineCount = 6;

struct CReceiptMessages {
    std::string ReceiptHeader;
    std::string ReceiptFooter;
    std::string QuoteHeader;
    std::string QuoteTerms;
    std::string DepositTerms;
    std::string InsuranceTerms;
    std::string PoleLine[2];
    std::string InfoLine[kStoreInfoLineCount];  // store information line 1-6, in print order
    int OnReceipt[kStoreInfoLineCount] = {};    // 1: line n prints on receipts
};

CReceiptMessages ReadReceiptMessages(const CHead& head);
// Puts the texts into the record, each cut to what its field holds; of the option byte only
// the six store information bits change.
void ApplyReceiptMessages(CHead& head, const CReceiptMessages& messages);

class CPrintMessages : public CDialog {
public:
    explicit CPrintMessages(CWnd* parent = nullptr);
    CReceiptMessages Messages;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
