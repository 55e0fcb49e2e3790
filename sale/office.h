#pragma once
// What the sale engine and the windows below the register ask of the program above them: the
// customer finder that picks the sale's or an account's customer, the bad-check list of a customer, and the
// register's refresh when such a window changed the current sale. The shell installs its office
// once when it starts; until then no customer is chosen, the list is not available and no
// register is told.
#include <cstdint>
#include <string>

class CSaleOffice {
public:
    virtual ~CSaleOffice() = default;
    // "Select Customer", given a search text and the customer shown first: true after OK with
    // the chosen customer (0 for none). With selectOnly it only picks: it opens with an empty
    // search and a click in its list opens no customer window.
    virtual bool ChooseCustomer(const std::string& searchText, uint16_t& customer, bool selectOnly);
    // "Find a Bad Check" on one customer.
    virtual void ShowBadChecks(uint16_t customer);
    // A window opened, copied or started the current sale: the open register shows it, which
    // refreshes the windows that follow the sale; false when no register is open.
    virtual bool SaleChanged();
    // Sale Information, when open, shows the current sale's totals again.
    virtual void SaleInfoChanged();
};

// The installed office, or the stand-in.
CSaleOffice& SaleOffice();
bool HasSaleOffice();
// Installs the office (not owned); nullptr puts the stand-in back.
void SetSaleOffice(CSaleOffice* office);
