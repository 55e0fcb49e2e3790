// A power cut at any moment of a finish (support/power_cut.h): on each disk it may leave behind,
// the stored sale is either still open (not finished) or finished whole, with its lines, its
// second descriptions and both its payments; an open one never names a payment the disk does
// not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "checkout_support.h"
#include "platform/file.h"
#include "platform/text.h"
#include "store/invoices.h"
#include "store/payments.h"
#include "support/power_cut.h"

namespace {

class PowerCutTest : public CheckoutTest {
protected:
    // Why the invoice on disk is finished but not whole, or open but naming a payment the disk
    // does not hold; empty when it is open (the finish did not happen) or finished whole.
    std::string Fault(const CDisk& disk) const {
        const auto file = [&](const char* name) -> const std::vector<uint8_t>& {
            static const std::vector<uint8_t> none;
            const auto found = disk.find(LocalSet.GetFileName(name));
            return found == disk.end() ? none : found->second;
        };
        const int32_t n = Sale.InvoiceNumber;
        const std::vector<uint8_t>& invoices = file(kInvoicesFile.Name);
        const size_t at = static_cast<size_t>(kInvoicesFile.Offset(n));
        if (invoices.size() < at + sizeof(CInvoice)) return "no invoice record";
        CInvoice record;
        std::memcpy(&record, invoices.data() + at, sizeof record);
        CSaleRecord stored;
        std::memcpy(static_cast<void*>(&stored), record.Header, kSaleHeaderSize);
        const std::vector<uint8_t>& payments = file("Payments");
        const int32_t count = payments.size() >= sizeof(CPaymentHeader) ? ValueAt<CPaymentHeader>(payments, 0).Count : 0;
        for (int slot = 0; slot < std::min<int>(stored.PaymentCount, 6); ++slot) {
            const int32_t p = stored.SlotPayment[slot];
            const size_t offset = static_cast<size_t>(PaymentOffset(p));
            if (p < 0 || p >= count || payments.size() < offset + sizeof(CPaymentRecord) ||
                ValueAt<CPaymentRecord>(payments, offset).InvoiceNumber != n ||
                ValueAt<CPaymentRecord>(payments, offset).PaymentNumber != p)
                return "the sale names payment " + std::to_string(p) + ", which is not stored";
        }
        if (stored.Open != 0) return "";
        const auto holds = [](const std::vector<uint8_t>& bytes, int64_t end) {
            return static_cast<int64_t>(bytes.size()) >= end;
        };
        const std::vector<uint8_t>& sold = file(kSoldFile.Name);
        const std::vector<uint8_t>& desc2 = file(kDesc2File.Name);
        for (int slot = 0; slot < kSaleItems; ++slot) {
            const CSaleItem& line = Sale.Items[slot];
            const int32_t r = record.SoldRecord[slot];
            if (line.Product == 0) {
                if (r >= 0) return "a line in an empty slot";
                continue;
            }
            if (r < 0 || ValueAt<int32_t>(sold, 4) <= r || !holds(sold, kSoldFile.Offset(r + 1)))
                return "line " + std::to_string(slot) + " is not stored";
            CSaleItem onDisk;
            std::memcpy(static_cast<void*>(&onDisk), sold.data() + kSoldFile.Offset(r), sizeof onDisk);
            if (onDisk.Product != line.Product || FieldText(onDisk.ItemNumber) != FieldText(line.ItemNumber))
                return "line " + std::to_string(slot) + " holds another line";
            if (Sale.Desc2[slot][0] == 0) continue;
            const int32_t d = onDisk.Desc2Record;
            if (d < 0 || ValueAt<int32_t>(desc2, 0) <= d || !holds(desc2, kDesc2File.Offset(d + 1)) ||
                TextAt(desc2, static_cast<size_t>(kDesc2File.Offset(d))) != FieldText(Sale.Desc2[slot]))
                return "the second description of line " + std::to_string(slot) + " is not stored";
        }
        int paid = 0;
        for (int32_t p = 0; p < count; ++p) {
            const size_t offset = static_cast<size_t>(PaymentOffset(p));
            if (payments.size() < offset + sizeof(CPaymentRecord)) return "a payment is cut short";
            if (ValueAt<CPaymentRecord>(payments, offset).InvoiceNumber == n) ++paid;
        }
        if (paid != stored.PaymentCount) return std::to_string(paid) + " payments stored, the sale names " +
                                                std::to_string(stored.PaymentCount);
        return "";
    }

    void ExpectEveryCutSound(const CDisk& before, const CDiskJournal& journal) const {
        ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
            const std::string fault = Fault(disk);
            EXPECT_TRUE(fault.empty()) << where << ": " << fault;
            return fault.empty();
        });
    }

    CSaleRecord Sale;  // the sale as finished
};

TEST_F(PowerCutTest, ACutAnywhereInAFinishLeavesTheSaleOpenOrFinishedWhole) {
    RingMugs();
    Ring(1, Mug, "Mug", 1, 12.50f);
    SetFieldText(CurrentSale.Desc2[1], "Gift wrapped");
    CurrentSale.UpdateBalance();
    CCustomer none;
    CPayment first;
    ASSERT_FALSE(CurrentSale.AddPayment(first, none, CurrentSale.Total / 2, 0, 1));
    ASSERT_GE(CurrentSale.Save(), 0);

    const CDisk before = ReadDisk(Data);
    CDiskJournal journal;
    WatchFiles(&journal);
    const bool finished = CurrentSale.Finish(1);
    WatchFiles(nullptr);
    ASSERT_TRUE(finished);
    ASSERT_EQ(CurrentSale.PaymentCount, 2);
    Sale = CurrentSale;

    // The finish flushes twice: the parts with the payments and the stock journal, then the
    // invoice record. The lines' taken quantities and the products wait in the journal.
    std::set<std::string> touched;
    std::vector<std::string> flushes;
    for (const auto& event : journal.Events) {
        touched.insert(event.Path);
        if (event.What == CDiskJournal::CEvent::Flush) flushes.push_back(event.Path);
    }
    EXPECT_EQ(std::set<std::string>(flushes.begin(), flushes.end()),
              (std::set<std::string>{LocalSet.GetFileName("Sold"), LocalSet.GetFileName("Desc2"),
                                     LocalSet.GetFileName("Payments"), LocalSet.GetFileName("Stock Journal"),
                                     LocalSet.GetFileName("Invoices")}));
    // Files that received nothing are left alone.
    EXPECT_EQ(touched.count(LocalSet.GetFileName("Serial")) + touched.count(LocalSet.GetFileName("Rent Items")), 0u);
    ASSERT_FALSE(flushes.empty());
    EXPECT_EQ(flushes.back(), LocalSet.GetFileName("Invoices"));
    EXPECT_EQ(std::count(flushes.begin(), flushes.end(), LocalSet.GetFileName("Invoices")), 1);
    const CDisk after = ReadDisk(Data);
    EXPECT_TRUE(Fault(after).empty()) << Fault(after);
    CSaleRecord stored;
    const std::vector<uint8_t>& invoices = after.at(LocalSet.GetFileName("Invoices"));
    ASSERT_GE(invoices.size(), static_cast<size_t>(kInvoicesFile.Offset(Sale.InvoiceNumber)) + kSaleHeaderSize);
    std::memcpy(static_cast<void*>(&stored), invoices.data() + kInvoicesFile.Offset(Sale.InvoiceNumber), kSaleHeaderSize);
    EXPECT_EQ(stored.Open, 0);

    ExpectEveryCutSound(before, journal);
}

TEST_F(PowerCutTest, AFinishThatStopsAfterThePaymentLeavesAnOpenSaleNamingOnlyStoredPayments) {
    // The second payment is taken, then the gift card's number is cancelled: the sale is saved
    // open with both payments while their flush is still held.
    Ring(0, Mug, "GIFT", 1, 25.00f, 0, 9);
    CurrentSale.UpdateBalance();
    CCustomer none;
    CPayment first;
    ASSERT_FALSE(CurrentSale.AddPayment(first, none, CurrentSale.Total / 2, 0, 1));
    ASSERT_GE(CurrentSale.Save(), 0);
    Cards.SellCancels = 1;

    const CDisk before = ReadDisk(Data);
    CDiskJournal journal;
    WatchFiles(&journal);
    const bool finished = CurrentSale.Finish(1);
    WatchFiles(nullptr);
    ASSERT_FALSE(finished);
    ASSERT_EQ(CurrentSale.PaymentCount, 2);
    Sale = CurrentSale;

    // Once the finish has given up, the open sale on the disk holds both payments.
    CSaleRecord stored;
    ASSERT_TRUE(stored.ReadInvoice(Sale.InvoiceNumber));
    EXPECT_EQ(stored.Open, 1);
    EXPECT_EQ(stored.PaymentCount, 2);
    const CDisk after = ReadDisk(Data);
    EXPECT_TRUE(Fault(after).empty()) << Fault(after);
    ExpectEveryCutSound(before, journal);
}

}  // namespace
