#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/program.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/backup.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/products.h"
#include "store/sale_stock.h"
#include "support/test_support.h"
#include "tender/payments.h"

namespace {

constexpr int kSales = 200;
constexpr float kLinePrice = 2.5f;

// One finished two-line sale and its payment, as a register stores them: the payment first,
// then the invoice with its lines.
bool SaveOneSale() {
    CSale sale;
    const int32_t n = sale.NewInvoice();
    if (n < 0) return false;
    for (int slot = 0; slot < 2; ++slot) {
        CSaleItem& line = sale.Items[slot];
        line.Product = static_cast<uint16_t>(10 + slot);
        line.Qty = 1;
        line.Price = kLinePrice;
        line.Amount = kLinePrice;
        SetFieldText(line.ItemNumber, slot == 0 ? "A-1" : "B-2");
    }
    CPayment payment;
    payment.PayType = 1;
    payment.InvoiceNumber = n;
    payment.Amount = 2 * kLinePrice;
    if (payment.Add()) return false;
    sale.Total = 2 * kLinePrice;
    sale.Open = 0;
    sale.Paid = 1;
    return sale.Save() == n;
}

// Every finished invoice of the backup has both its lines and is paid in full; returns the
// invoices checked, or -1 with the fault added to the test.
int CheckBackup(const std::string& folder) {
    LocalSet.SetDataFolder(folder + "/");
    int32_t count = 0;
    ReadInvoiceCount(count);
    if (!FileExists(folder + "/Sold.tlr")) {
        // Before the first line is stored: only new, empty invoices.
        const auto invoices = ReadBytes(folder + "/Invs.tlr");
        for (int32_t n = 0; n < count; ++n)
            if (ValueAt<uint8_t>(invoices, kInvoicesFile.Offset(n) + offsetof(CSale, Open)) == 0) {
                ADD_FAILURE() << folder << ": invoice " << n << " finished without lines";
                return -1;
            }
        return 0;
    }
    std::vector<double> paid(static_cast<size_t>(std::max(count, 0)), 0.0);
    CPaymentFile payments;
    if (FileExists(folder + "/Pymnt.tlr")) {
        if (payments.Open(OpenFlags::ReadShared) != 0) {
            ADD_FAILURE() << folder << ": payments unreadable";
            return -1;
        }
        CPayment payment;
        for (int32_t p = 0; p < payments.Count() && payments.Read(p, payment); ++p)
            if (payment.InvoiceNumber >= 0 && payment.InvoiceNumber < count)
                paid[payment.InvoiceNumber] += payment.Amount;
        payments.Close();
    }
    int finished = 0;
    for (int32_t n = 0; n < count; ++n) {
        CSale sale;
        if (!sale.ReadInvoice(n)) {
            ADD_FAILURE() << folder << ": invoice " << n << " unreadable";
            return -1;
        }
        if (sale.IsOpen()) continue;
        ++finished;
        if (sale.Items[0].Product != 10 || sale.Items[1].Product != 11 || paid[n] != 2 * kLinePrice) {
            ADD_FAILURE() << folder << ": invoice " << n << " lacks its lines or payment";
            return -1;
        }
    }
    return finished;
}

// A writer that holds the product files (and calls backupWaits once it does, which returns when
// a backup started then waits on them) beside that backup of the data folder into copy; the
// writer's result, and 0 for the backup when it was done.
std::pair<int, int> BesideABackup(const std::string& root, const std::string& copy,
                                  const std::function<int(const std::function<bool()>& backupWaits)>& writer) {
    const std::string productsHeld = root + "products-held", backupWaiting = root + "backup-waits";
    const std::string index = LocalSet.GetFileName("Product Index"), products = LocalSet.GetFileName("Products");
    auto waitFor = [](const std::string& marker) {
        for (int n = 0; n < 5000 && !FileExists(marker); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FileExists(marker);
    };
    return RunTogether(
        [&] {
            return writer([&] {
                WriteText(productsHeld, "1");
                return waitFor(backupWaiting);
            });
        },
        [&] {
            SetSharingWaitObserver([&](const std::string& path, bool) {
                if ((path == index || path == products) && !FileExists(backupWaiting)) WriteText(backupWaiting, "1");
            });
            if (!waitFor(productsHeld)) return 1;
            return BackupDataFolder(copy) == CBackupResult::Done ? 0 : 2;
        });
}

}  // namespace

using BackupTest = SaleStoreTest;

TEST_F(BackupTest, BackupsTakenWhileAnotherRegisterSellsAgree) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const std::string done = Root + "sales-done";
    const auto [writer, backups] = RunTogether(
        [&] {
            for (int k = 0; k < kSales; ++k)
                if (!SaveOneSale()) return 1;
            WriteText(done, "1");
            return 0;
        },
        [&] {
            int made = 0;
            for (bool last = false; !last; ++made) {
                last = FileExists(done);
                if (BackupDataFolder(Root + "b" + std::to_string(made)) != CBackupResult::Done) return 1;
                // Spaced out so that the sales go on between backups, as in a shop.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            WriteText(Root + "backups", std::to_string(made));
            return 0;
        });
    ASSERT_EQ(writer, 0);
    ASSERT_EQ(backups, 0);
    const int made = std::stoi(ReadText(Root + "backups"));
    const std::string data = Data;
    for (int b = 0; b < made; ++b) {
        const std::string folder = Root + "b" + std::to_string(b);
        ASSERT_GE(CheckBackup(folder), 0);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".part~"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(CheckBackup(Root + "b" + std::to_string(made - 1)), kSales) << "the last backup came after the last sale";
    LocalSet.SetDataFolder(data);
}

// A product writer takes the index, then the products. A backup that took the products first
// would hold them while it waits for the index, and the two would wait on each other until one
// gave up ("Can not open Products file"). Here the writer holds the index until the backup waits
// for it, then takes the products; then both go on selling and backing up together.
TEST_F(BackupTest, ABackupAndAProductWriterNeverWaitOnEachOther) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    constexpr int kWrites = 300;
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    CProduct product;
    SetFieldText(product.ItemNumber, "A-1");
    product.Stock = kWrites;
    ASSERT_TRUE(product.Add());
    const uint16_t number = product.ProductNumber;
    // Long enough for any honest wait, short enough that two waiting on each other fail fast.
    SetSharingRetryBound(3000);
    const std::string indexHeld = Root + "index-held", backupWaits = Root + "backup-waits", done = Root + "done";
    auto waitFor = [](const std::string& marker) {
        for (int n = 0; n < 5000 && !FileExists(marker); ++n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FileExists(marker);
    };
    const auto [writer, backups] = RunTogether(
        [&] {
            {
                CFile index, records;
                const std::string indexPath = LocalSet.GetFileName("Product Index");
                if (LocalSet.OpenFile(index, indexPath, OpenFlags::ReadWrite) != 0) return 1;
                WriteText(indexHeld, "1");
                if (!waitFor(backupWaits)) return 2;
                if (LocalSet.OpenFile(records, LocalSet.GetFileName("Products"), OpenFlags::ReadWrite) != 0) return 3;
            }
            for (int k = 0; k < kWrites; ++k) {
                CProductChange files;
                std::string failure;
                if (!files.Open(failure)) return 4;
                const int at = files.FindByNumber(number);
                CProduct stored;
                if (at < 0 || !files.Read(at, stored)) return 5;
                stored.Stock -= 1;
                if (!files.Write(at, stored)) return 6;
                (void)files.Close();
            }
            WriteText(done, "1");
            return 0;
        },
        [&] {
            SetSharingWaitObserver([&](const std::string& path, bool) {
                const bool forIndex = path.find("ProdIdx.tlr") != std::string::npos;
                if (forIndex && !FileExists(backupWaits)) WriteText(backupWaits, "1");
            });
            if (!waitFor(indexHeld)) return 1;
            int made = 0;
            for (bool last = false; !last; ++made) {
                last = FileExists(done);
                if (BackupDataFolder(Root + "p" + std::to_string(made)) != CBackupResult::Done) return 2;
            }
            return 0;
        });
    EXPECT_EQ(writer, 0) << "the writer could not take the product files";
    EXPECT_EQ(backups, 0);
    CProduct after;
    ASSERT_TRUE(after.ReadByNumber(number));
    EXPECT_FLOAT_EQ(after.Stock, 0);
}

// A receipt of a purchase order holds the product files, then takes the order's file: a backup
// that held the order first would wait on the products while the receipt waits on it.
TEST_F(BackupTest, ABackupAndAnOrderReceiptNeverWaitOnEachOther) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    CProduct product;
    SetFieldText(product.ItemNumber, "A-1");
    ASSERT_TRUE(product.Add());
    std::filesystem::create_directory(Data + "PO");
    WriteText(Data + "PO/POIDX.tlr", std::string(8, '\0'));
    WriteText(Data + "PO/PO-0001.tlr", std::string(240, '\0'));
    SetSharingRetryBound(3000);
    const auto [receipt, backup] = BesideABackup(Root, Root + "copy", [&](const std::function<bool()>& backupWaits) {
        CProductChange files;
        std::string failure;
        if (!files.Open(failure)) return 1;
        if (!backupWaits()) return 2;
        CFile order;
        return LocalSet.OpenFile(order, Data + "PO/PO-0001.tlr", OpenFlags::ReadWrite) == 0 ? 0 : 3;
    });
    EXPECT_EQ(receipt, 0) << "the receipt could not take the order's file";
    EXPECT_EQ(backup, 0);
    EXPECT_EQ(ReadBytes(Root + "copy/PO/PO-0001.tlr"), ReadBytes(Data + "PO/PO-0001.tlr"));
}

// A sale whose stock moves is stored inside a hold of the product files: a backup that held the
// sale files first would wait on the products while the sale waits on them.
TEST_F(BackupTest, ABackupAndASaleWhoseStockMovesNeverWaitOnEachOther) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    Head.ProductCapacity = 1000;
    ASSERT_EQ(LoadProducts(), "");
    CProduct product;
    SetFieldText(product.ItemNumber, "A-1");
    product.Stock = 5;
    ASSERT_TRUE(product.Add());
    CSale sale;
    ASSERT_EQ(sale.NewInvoice(), 0);
    CSaleItem& line = sale.Items[0];
    line.Product = product.ProductNumber;
    line.Qty = 1;
    SetFieldText(line.ItemNumber, "A-1");
    SetSharingRetryBound(3000);
    const auto [stored, backup] = BesideABackup(Root, Root + "copy", [&](const std::function<bool()>& backupWaits) {
        CSaleStockChange change(sale);
        std::string failure;
        if (!change.Open(failure) || change.Take(0, 1) != CLineStock::Moved) return 1;
        sale.Items[0].QtyTaken = 1;
        if (!backupWaits()) return 2;
        return change.Store(false) == 0 ? 0 : 3;
    });
    EXPECT_EQ(stored, 0) << "the sale could not be stored with its stock";
    EXPECT_EQ(backup, 0);
    CSaleRecord copy;
    ASSERT_TRUE(copy.ReadInvoice(0));
    EXPECT_FLOAT_EQ(copy.Items[0].QtyTaken, 1);
}

// The purchase orders and the shortage lists are kept in folders of their own; nothing else
// below the data folder is the store's.
TEST_F(BackupTest, RefusesTheDataFolderItselfAndCopiesTheStoresFiles) {
    for (const char* folder : {"sub", "PO", "PO/deeper", "shortage"}) std::filesystem::create_directory(Data + folder);
    WriteText(Data + "sub/inner.txt", "x");
    WriteText(Data + "PO/POIDX.tlr", "index");
    WriteText(Data + "PO/PO-0001.tlr", "order");
    WriteText(Data + "PO/deeper/inner.txt", "x");
    WriteText(Data + "shortage/2024-05-01 101500.txt", "list");
    WriteText(Data + "Invs.lck", "");
    ASSERT_EQ(MarkBackupDone(), 0);
    EXPECT_EQ(BackupDataFolder(Data), CBackupResult::SameFolder);
    EXPECT_EQ(BackupDataFolder(Root + "tlr/../tlr"), CBackupResult::SameFolder);
    EXPECT_FALSE(BackupMadeToday(Root + "copy"));
    ASSERT_EQ(BackupDataFolder(Root + "copy"), CBackupResult::Done);
    EXPECT_EQ(ReadBytes(Root + "copy/Retail.pos"), ReadBytes(Data + "Retail.pos"));
    for (const char* kept : {"PO/POIDX.tlr", "PO/PO-0001.tlr", "shortage/2024-05-01 101500.txt"})
        EXPECT_EQ(ReadText(Root + "copy/" + kept), ReadText(Data + kept)) << kept;
    for (const char* left : {"sub", "PO/deeper", "Invs.lck"})
        EXPECT_FALSE(std::filesystem::exists(Root + "copy/" + left)) << left;
    EXPECT_TRUE(BackupMadeToday(Root + "copy"));
    // An old backup of the store settings does not count for today.
    std::filesystem::last_write_time(Root + "copy/Retail.pos",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 7));
    EXPECT_FALSE(BackupMadeToday(Root + "copy"));
}

TEST(BackupFolder, SitsBesideTheDataFolder) {
    EXPECT_EQ(DefaultBackupFolder("/srv/shop/tlr/"), "/srv/shop/tlr Backup");
    EXPECT_EQ(DefaultBackupFolder(std::string(300, 'a') + "/tlr/").size(), 259u);
}
