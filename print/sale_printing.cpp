/*
 * Keeps one set of sale callbacks in a function-local static, constructed at its first use.
 */
#include "print/sale_printing.h"

#include "store/sale_record.h"

namespace {
CSalePrinting& Given() {
    static CSalePrinting printing;
    return printing;
}
}  // namespace

void SetSalePrinting(CSalePrinting printing) { Given() = std::move(printing); }

const CSalePrinting& SalePrinting() { return Given(); }
