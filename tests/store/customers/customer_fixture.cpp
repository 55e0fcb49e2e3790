/*
 * Sets up the customer store for a test and makes the customers, checks and files the tests work
 * on. SetUp starts from the data folder, resets Head and then loads the index. AddCustomer goes
 * through the store's own Add, while WriteCustomerFiles writes both files directly, so the index
 * in memory must be refreshed afterwards.
 */
#include "customer_fixture.h"

#include <fstream>

#include "platform/file.h"
#include "platform/text.h"
#include "store/head.h"

void CustomerStoreTest::SetUp() {
    DataFolderTest::SetUp();
    Head = CHead();
    StartCustomerStore();
}

// CustomerIndex and CustomerEntries are globals that outlive a test, so they are reset before the
// forced refresh reads this folder's files.
void StartCustomerStore() {
    CustomerIndex = CCustomerIndexHeader();
    CustomerEntries.clear();
    // A failure here leaves just this function, so the refresh is skipped but the caller goes on.
    ASSERT_TRUE(AllocateCustomerIndex());
    RefreshCustomerIndex(true);
}

CCustomer MakeCustomer(const std::string& name, const std::string& company, const std::string& phone,
                       const std::string& idText) {
    CCustomer c;
    SetFieldText(c.Name, name);
    SetFieldText(c.Company, company);
    SetFieldText(c.Phone, phone);
    SetFieldText(c.CustomerIdText, idText);
    return c;
}

uint16_t AddCustomer(const std::string& name, const std::string& company, const std::string& phone,
                     const std::string& idText) {
    CCustomer c = MakeCustomer(name, company, phone, idText);
    EXPECT_TRUE(c.Add());
    return c.Id;
}

// Count must stay below 65535, or NextId wraps to 0.
void WriteCustomerFiles(const std::string& data, unsigned count, bool withRecords) {
    CCustomerIndexHeader header;
    header.Count = static_cast<uint16_t>(count);
    header.NextId = static_cast<uint16_t>(count + 1);
    header.ChangeCounter = 77;
    // At least one entry is written, blank when count is 0. Without withRecords, Cust.tlr likewise
    // gets a single blank record whatever the count.
    std::vector<CCustomerIndexEntry> entries(std::max(count, 1u));
    std::vector<CCustomer> records(withRecords ? std::max(count, 1u) : 1u);
    for (unsigned i = 0; i < count; ++i) {
        CCustomer c = MakeCustomer("Customer " + std::to_string(i), "Company " + std::to_string(i % 97),
                                   std::to_string(5550000 + i), "ID" + std::to_string(i));
        c.Id = static_cast<uint16_t>(i + 1);
        c.PriceLevel = static_cast<uint8_t>(i % 3);
        entries[i] = MakeCustomerIndexEntry(c);
        if (withRecords) records[i] = c;
    }
    CFile index, cust;
    EXPECT_TRUE(index.Open(data + "CustIdx.tlr", CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(index.Write(&header, sizeof header));
    EXPECT_TRUE(index.Write(entries.data(), static_cast<uint32_t>(entries.size() * sizeof(CCustomerIndexEntry))));
    EXPECT_TRUE(cust.Open(data + "Cust.tlr", CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(cust.Write(records.data(), static_cast<uint32_t>(records.size() * sizeof(CCustomer))));
}

std::vector<uint8_t> ReadFirstBytes(const std::string& path, size_t count) {
    std::vector<uint8_t> bytes(count);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Cuts the buffer to what was read: a short file gives fewer bytes, a missing one none.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

CBadCheck Check(uint16_t customer, uint16_t record, uint16_t number, float amount) {
    CBadCheck check;
    check.CustomerId = customer;
    check.RecordNumber = record;
    check.CheckNumber = number;
    check.Amount = amount;
    return check;
}
