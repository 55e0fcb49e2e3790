#pragma once
// Whole sales between CurrentSale and the invoice files. The reading and writing of one sale
// record are CSaleRecord members (store/sale_record.h): ReadInvoice, ReadItemsAt, ReadNextInvoice,
// ReadHeaderAt, ReadHeader, NewInvoice, Store, StoreInFile, Save and WriteInvoice.
#include <cstdint>

constexpr uint8_t kRightDeleteAllSales = 83;

// Makes invoice n the current sale and this register's CurrentInvoice; an open sale takes the
// store's tax rates and is totalled again. "Error in reading record" and false when it cannot.
[[nodiscard]] bool LoadSale(int32_t n);

// The register's new sale: saves the current one when it is open, starts a new invoice as the
// current sale and asks for the salesperson when this register must. Returns the new invoice
// number, or -1 when no invoice could be made (the current sale is then left as it was).
int32_t StartNewSale();

// Empties the invoice store, the payment file with both optimize points and the rental files,
// deletes the dashboard files and logs the activity. The files are cut back to their headers,
// so that no record is left behind a zero count; the next invoice is number 0. False when "Invoices" could not be held or a file was not cleared.
[[nodiscard]] bool DeleteAllSales();
