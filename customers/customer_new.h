#pragma once
// "Customer": the customer editor, on a stored customer or a new one.
#include <cstdint>
#include <string>

#include "platform/wnd.h"

class CCustomerNew : public CDialog {
public:
    explicit CCustomerNew(CWnd* parent = nullptr);
    // In: the customer to edit, 0 for a new one. Out after OK: the saved customer's id.
    uint16_t CustomerId = 0;
    // The first name of a new customer.
    std::string InitialName;
    intptr_t DoModal() override;
};
