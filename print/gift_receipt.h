#pragma once
// "Gift Receipt": a finished sale's printable lines, and a gift receipt on printer 1 of the
// whole sale or of the lines marked, each at the quantity given for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/sale_record.h"

constexpr uint8_t kLineNotOnReceipt = 0x02;  // of a line's Options2

// The number prompt the quantity is asked with: top value, start value and caption; the
// start value when cancelled. The shell's prompts lie above print/: the sale engine gives it
// when the program starts; until then the start value is taken.
using GiftQuantityPrompt = std::function<int32_t(int32_t top, int32_t start, const std::string& caption)>;
void SetGiftQuantityPrompt(GiftQuantityPrompt prompt);

// The sale of "Print Selected": a new sale with sale's invoice number and the marked lines,
// each with its add-ons, line i at quantity[i]. A marked add-on whose parent line is marked too
// comes with its parent only, so the copies never need more slots than sale has lines.
std::unique_ptr<CSaleRecord> GiftSelection(const CSaleRecord& sale, const uint8_t (&marked)[kSaleItems],
                                           const float (&quantity)[kSaleItems]);

// Prints the gift receipt of sale on printer 1, or says that printer 1 has no printer; the
// default printer is restored either way.
void PrintGiftReceiptOf(CSaleRecord& sale);

class CGift_Receipt : public CDialog {
public:
    explicit CGift_Receipt(CWnd* parent = nullptr);

    uint8_t GiftLineMarked[kSaleItems] = {};
    CSaleRecord* Sale = nullptr;

protected:
    BOOL OnInitDialog() override;
    void FillList();
    void OnPrintAll();
    void PrintAll();
    void OnPrintSelected();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnOK() override { OnPrintSelected(); }

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
