#pragma once
// The charts' pass over the sale headers of "Invoices": one open (writers denied), read a
// block of invoices at a time.
#include <cstdint>
#include <functional>

class CSaleRecord;

// Calls visit with the header of every invoice in turn (only the header part of the record is
// filled). False when "Invoices" could not be opened; a block that cannot be read ends the pass.
bool ForEachInvoiceHeader(const std::function<void(const CSaleRecord& header)>& visit);
