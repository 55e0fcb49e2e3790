#pragma once
// A data folder with the customer store as the start-up leaves it.
#include <string>

#include "store/badchecks.h"
#include "store/customers.h"
#include "support/test_support.h"

class CustomerStoreTest : public DataFolderTest {
protected:
    void SetUp() override;
    std::string IndexPath() const { return Data + "CustIdx.tlr"; }
    std::string RecordPath() const { return Data + "Cust.tlr"; }
};

CCustomer MakeCustomer(const std::string& name, const std::string& company = "",
                       const std::string& phone = "", const std::string& idText = "");
// Adds and returns the new customer's number (0 when refused).
uint16_t AddCustomer(const std::string& name, const std::string& company = "",
                     const std::string& phone = "", const std::string& idText = "");
// Writes both files directly with customers "Customer n" (ids 1 to count), n from 0.
void WriteCustomerFiles(const std::string& data, unsigned count, bool withRecords = true);
// The first bytes of a file (large files read quickly).
std::vector<uint8_t> ReadFirstBytes(const std::string& path, size_t count);
// The customer store as this process starts it: defaults, allocation, a forced refresh.
void StartCustomerStore();
// A bad check of the customer for the record (invoice) and check number, not yet added.
CBadCheck Check(uint16_t customer, uint16_t record, uint16_t number, float amount);
