#pragma once
// The prompts of the reports that follow one category or one supplier: a date range and the
// party's name. After OK the caller reads the name, From and To; Cancel ends the report.
#include <cstdint>
#include <string>

#include "platform/datetime.h"

// "Report By Category": OK needs a category.
class CSalesCat {
public:
    CSalesCat();
    intptr_t DoModal();
    std::string Category;
    CDateTime From;
    CDateTime To;
};

// "Report By Supplier": OK closes whether or not a supplier was chosen (Supplier is then empty).
class CReportVendor {
public:
    CReportVendor();
    intptr_t DoModal();
    std::string Supplier;
    CDateTime From;
    CDateTime To;
};

// "Salesperson Report": one sales-staff member and a date range. After OK the caller reads the
// name (empty when none was chosen), From and To.
class CSalespersonRange {
public:
    CSalespersonRange();
    intptr_t DoModal();
    std::string Salesperson;
    CDateTime From;
    CDateTime To;
};
