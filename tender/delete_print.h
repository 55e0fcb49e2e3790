#pragma once
// The details of one payment already taken, with the choice to reprint or delete it. The
// window only shows the record: the caller prints, or checks the right and deletes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/button.h"
#include "platform/listview.h"
#include "platform/wnd.h"

struct CPayment;
struct CPaymentRecord;

enum class CDeletePrintChoice { Cancel, Print, Delete };

// The label and value rows the window shows for the payment, in order.
std::vector<std::pair<std::string, std::string>> PaymentDetailRows(const CPaymentRecord& payment);

class CDeletePrint : public CDialog {
public:
    explicit CDeletePrint(CWnd* parent = nullptr);

    int32_t Choice = 0;  // 0 none, 1 print, 2 delete
    const CPaymentRecord* Payment = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnPrint();
    void OnDelete();
    void OnCancel() override;

    CListCtrl List;
    CButtonST PrintButton, DeleteButton, CancelButton;
    DECLARE_MESSAGE_MAP()
};

CDeletePrintChoice RunDeletePrint(const CPayment& payment);
