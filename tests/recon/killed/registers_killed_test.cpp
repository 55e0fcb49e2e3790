// Registers of one shop, each a process with its own register number on the one data folder,
// doing the day's work together through the program's own functions and killed at random
// moments, round after round: sales paid in cash, by gift card and on account, gift cards sold
// on, money on account applied to invoices, ledger entries, Z-outs and their deposits,
// purchase orders made and received, transfers, shortages and stock added, punches, and the
// track's roll-over. After each round every register starts again, and then the files agree:
// the stock is the first stock with what the orders received, the transfer and shortage files
// took, the stock added and the stored sales took; every account holds its ledger's sum; every
// gift card its loads less its redemptions; every finished invoice its total less its
// payments; every open punch is its employee's one open shift; each day is in Track once. Each
// register notes what it was told was done in a file of its own, and none of it is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "accounts/pay_make.h"
#include "inventory/purchase_order.h"
#include "inventory/stock_adjust.h"
#include "platform/locale.h"
#include "platform/testdriver.h"
#include "platform/text.h"
#include "resources/giftcards.h"
#include "recon/clock.h"
#include "recon/recon.h"
#include "recon/track.h"
#include "sale/engine_support.h"
#include "sale/prices.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/customers.h"
#include "store/customers/customer_fixture.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payment_work.h"
#include "store/payments.h"
#include "store/products.h"
#include "store/sale_record.h"
#include "store/stock_journal.h"
#include "store/zout.h"
#include "support/accounts_support.h"
#include "support/giftcard_support.h"
#include "support/payments_support.h"
#include "support/staff_support.h"
#include "support/stock_support.h"
#include "support/test_support.h"
#include "tender/card_service.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kRegisters = 4;
constexpr int kRounds = 40;
constexpr float kFirstStock = 5000;
constexpr int kCards = 4;
constexpr int kEmployees = 5;

struct CShopItem {
    const char* Item;
    float Price;
};
constexpr CShopItem kItems[] = {{"P1", 2.50f}, {"P2", 4.00f}, {"P3", 7.25f}, {"P4", 12.00f}};
constexpr int kItemCount = static_cast<int>(std::size(kItems));

// What every register knows of the shop.
struct CShop {
    std::string Root, Data;
    std::map<std::string, uint16_t> Products;  // by item number
    uint16_t GiftProduct = 0;
    std::vector<uint16_t> Cards;                // ids of "K0".."K3"
    std::vector<uint16_t> Customers;            // on terms
    std::string RegisterFolder(int r) const { return Root + "register" + std::to_string(r) + "/"; }
    std::string LogPath(int r) const { return RegisterFolder(r) + "done.txt"; }
    std::string TransferFolder() const { return Data + "transfers/"; }
};

// 08:00 of the round's day, a day a round from Monday 4 January 2027.
int64_t MorningOf(int round) {
    int64_t instant = 0;
    EXPECT_TRUE(InstantFromLocal(CDateTime::FromParts(2027, 1, 4, 8, 0, 0), false, instant));
    return instant + int64_t{86400} * round;
}

// This process becomes register r: its settings as its own file holds them.
void BecomeRegister(const CShop& shop, int r) {
    const std::vector<uint8_t> stored = ReadBytes(shop.RegisterFolder(r) + "LocalFileNames.plf");
    ASSERT_EQ(stored.size(), sizeof(CLocalSet));
    std::memcpy(static_cast<void*>(&LocalSet), stored.data(), sizeof(CLocalSet));
}

// What the program's start (CMain::PostInit) does before the register takes a sale: the same
// repairs, in the same order.
void StartAgain() {
    ForgetProducts();
    (void)LoadProducts();
    (void)FinishStoppedStockChange();
    TCDB = CEmployeeTable();
    TCDB.Load();
    TCDB.FinishStoppedPunches();
    FinishStoppedPaymentWork();
    RelinkSalesInDoubt();
    (void)SettleAccountBalances();
    MendGiftCards();
    ReadInvoiceCount(InvoiceCount);
    CompleteStoppedZOuts();
}

// ---- A register at work ----

class CRegisterAtWork {
public:
    CRegisterAtWork(const CShop& shop, int number, int round, uint32_t seed)
        : Shop(shop), Number(number), Round(round), Random(seed) {}

    [[noreturn]] void Work() {
        BecomeRegister(Shop, Number);
        Log = std::fopen(Shop.LogPath(Number).c_str(), "a");
        CTestDriver driver([this](const std::string& message) { Note("driver " + OneLine(message)); });
        driver.AnswerEverything();
        Driver = &driver;
        Note("start " + std::to_string(Round));
        Tick();
        ForgetProducts();
        (void)LoadProducts();
        TCDB = CEmployeeTable();
        TCDB.Load();
        ReadInvoiceCount(InvoiceCount);
        // Register 1 runs the track: after midnight its timer rolls yesterday over first.
        if (Number == 1 && Pick(2) == 0) UpdateTheTrack();
        for (;;) {
            Tick();
            const size_t what = Pick(Number == 1 ? 22 : 20);
            if (what < 5) FinishSale(false);
            else if (what < 7) FinishSale(true);
            else if (what < 9) PayOnAccount();
            else if (what < 11) AddLedgerEntry();
            else if (what < 12) ZOut();
            else if (what < 13) MakeOrder();
            else if (what < 15) ReceiveOrder();
            else if (what < 16) TakeOut(CTakeFile::Transfer);
            else if (what < 17) TakeOut(CTakeFile::Shortage);
            else if (what < 18) AddStock();
            else if (what < 19 || Number != 1) Punch();
            else UpdateTheTrack();  // only register 1 keeps the track
            NoteAnswered();
        }
    }

private:
    size_t Pick(size_t n) { return static_cast<size_t>(Random() % n); }
    std::string Tag(char kind) {
        return std::string(1, kind) + std::to_string(Number) + "." + std::to_string(Round) + "." + std::to_string(++Made);
    }
    static std::string OneLine(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        return text;
    }
    // On the disk the moment it is noted: a kill right after loses none of it.
    void Note(const std::string& line) {
        if (!Log) return;
        std::fputs((line + "\n").c_str(), Log);
        std::fflush(Log);
    }
    // What the driver answered for the operation (message boxes, dialogs), for the record.
    void NoteAnswered() {
        if (!Driver) return;
        const std::vector<std::string>& answered = Driver->Answered();
        for (; Noted < answered.size(); ++Noted) Note("answered " + OneLine(answered[Noted]));
    }
    bool AnsweredAnything() const { return Driver && Driver->Answered().size() > Noted; }
    // The round's day, a second further each operation.
    void Tick() { SetClockForTests(MorningOf(Round) + Seconds++); }
    static std::string Cents(double amount) { return std::to_string(std::llround(amount * 100)); }

    std::string AnyItem() { return kItems[Pick(kItemCount)].Item; }
    CSaleItem& Line(int slot, uint16_t product, const std::string& item, float qty, float price, uint8_t kind = 0) {
        CSaleItem& line = PutLine(CurrentSale, slot, product, qty, price, 0);
        line.Kind = kind;
        SetFieldText(line.ItemNumber, item);
        SetFieldText(line.Description, item);
        return line;
    }

    // A sale of a few products, paid in cash (some also selling a gift card or loading one again,
    // some paid in part by a gift card) or put on a customer's account.
    void FinishSale(bool onAccount) {
        CurrentSale = CSale();
        const int32_t n = CurrentSale.NewInvoice();
        Note("new " + std::to_string(n));
        if (n < 0 || !LoadSale(n)) return;
        int slot = 0;
        for (size_t lines = 1 + Pick(3); lines > 0; --lines) {
            const CShopItem& item = kItems[Pick(kItemCount)];
            Line(slot++, Shop.Products.at(item.Item), item.Item, static_cast<float>(1 + Pick(3)), item.Price);
        }
        if (!onAccount && Pick(3) == 0) {
            CSaleItem& gift = Line(slot++, Shop.GiftProduct, "GIFT", 1, static_cast<float>(5 + Pick(20)), kKindGiftCard);
            if (Pick(2) != 0) {
                gift.GiftCard = Shop.Cards[Pick(kCards)];  // loaded again
            } else {
                // A new card: the finish asks its number.
                Driver->OnDialog(IDD_GIFTCARD_NUMBER, [number = Tag('G')](CWindowProbe& d) {
                    d.SetText(IDC_GCN_NUMBER, number);
                    d.Click(IDOK);
                });
            }
        }
        if (onAccount) CurrentSale.Customer = Shop.Customers[Pick(Shop.Customers.size())];
        CurrentSale.CalcTotals();
        CurrentSale.UpdateBalance();
        // What the sale takes from stock, noted before it takes any payment.
        std::string begun = "sale-begin " + std::to_string(n);
        for (int s = 0; s < slot; ++s)
            if (CurrentSale.Items[s].Product != Shop.GiftProduct)
                begun += " " + FieldText(CurrentSale.Items[s].ItemNumber) + " " + Cents(CurrentSale.Items[s].Qty);
        Note(begun);
        if (!onAccount && Pick(2) == 0) {
            const std::string card = "K" + std::to_string(Pick(kCards));
            const double part = GiftCardAvailable(card, static_cast<double>(1 + Pick(8)));
            CCustomer none;
            CPayment payment;
            SetFieldText(payment.Comment, card);
            if (part > 0) (void)CurrentSale.AddPayment(payment, none, static_cast<float>(part), 0, kPayTypeGiftCard);
        }
        if (CurrentSale.Finish(onAccount ? kPayTerms : kPayCash))
            Note("sale " + std::to_string(n) + " " + Cents(CurrentSale.Total));
    }

    // Money on account taken from a customer (a payment of its own, tagged in its comment), then
    // applied to the customer's unpaid invoices, oldest first, as the advanced payment window does.
    void PayOnAccount() {
        const uint16_t customer = Shop.Customers[Pick(Shop.Customers.size())];
        const std::string tag = Tag('M');
        const float amount = static_cast<float>(5 + Pick(60)) + (Pick(2) ? 0.5f : 0);
        Note("pay-begin " + tag + " " + Cents(amount));
        CPaymentRecord p;
        p.CustomerId = customer;
        p.PayType = kPayCash;
        p.Amount = amount;
        p.Register = static_cast<uint8_t>(Number);
        p.Date = CDateTime::Now();
        SetFieldText(p.Comment, tag);
        if (p.Add()) return;
        Note("pay " + tag);
        std::vector<int32_t> invoices;
        for (const CPayMakeInvoiceRow& row : ReadPayMakeLists(customer, false, kPayMakeInvoiceList).Invoices)
            if (!row[1].empty()) invoices.insert(invoices.begin(), std::stoi(row[1]));
        if (invoices.empty() || !ApplyPayments(customer, {p.PaymentNumber}, invoices).AnyBound) return;
        // What the apply bound of this payment, as the payment file says now.
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadShared) != 0) return;
        CPaymentRecord read;
        for (int32_t k = 0; k < file.Count() && file.Read(k, read); ++k)
            if (read.PaymentNumber == k && FieldText(read.Comment) == tag && read.InvoiceNumber >= 0)
                Note("bound " + tag + " " + std::to_string(read.InvoiceNumber) + " " + Cents(read.Amount));
    }

    void AddLedgerEntry() {
        CAccount account;
        if (!account.LoadByNumber(static_cast<uint16_t>(1 + Pick(2)))) return;
        CAccEntry entry;
        entry.Amount = static_cast<float>(static_cast<int>(Pick(200)) - 100) + 0.25f;
        const std::string memo = Tag('E');
        if (account.AddEntry(entry, "N", memo))
            Note("entry " + std::to_string(account.Number) + " " + memo + " " + Cents(entry.Amount));
    }

    // OK of the Z-out window: the period up to now stored, closed and deposited.
    void ZOut() {
        CRecon recon;
        recon.ZOutMode = true;
        recon.FirstSale = recon.GetPeriodStart();
        CDateTime from, to;
        recon.GetPeriod(from, to);
        recon.LoadRecorded(from, to);
        if (recon.StoreZOut(ReconNow())) Note("zout " + std::to_string(recon.ZOutNumber));
    }

    void MakeOrder() {
        auto order = std::make_unique<CPOFile>();
        order->Header = CPOHeader();
        SetFieldText(order->Header.PONumber, Tag('O'));
        for (size_t lines = 1 + Pick(3); lines > 0; --lines) {
            const std::string item = AnyItem();
            CPOLine& line = order->Lines[order->AppendLine()];
            line.ProductNumber = Shop.Products.at(item);
            SetFieldText(line.ItemNumber, item);
            line.Ordered = static_cast<float>(5 + Pick(20));
            line.Cost = 1.00f;
        }
        order->UpdateTotals();
        CPOIndexHeader index;
        if (order->Create(index)) Note("order " + std::to_string(order->Header.OrderNumber));
    }

    // Part of what an order still waits for arrives: each line a few, the rest backordered.
    void ReceiveOrder() {
        const std::vector<uint8_t> index = ReadBytes(CPOFile::IndexPath());
        const auto next = ValueAt<uint16_t>(index, offsetof(CPOIndexHeader, NextNumber));
        if (next <= 1) return;
        auto order = std::make_unique<CPOFile>();
        if (!order->Load(static_cast<uint16_t>(1 + Pick(next - 1)))) return;
        for (int i = 0; i < order->Header.LineCount; ++i) {
            CPOLine& line = order->Lines[i];
            line.Backordered = std::max(0.0f, line.Ordered - line.Received - static_cast<float>(1 + Pick(4)));
        }
        order->Header.Status = kPOReceived;
        if (order->ReceiveLines() != CPOReceipt::Received) return;
        float received = 0;
        for (int i = 0; i < order->Header.LineCount; ++i) received += order->Lines[i].Received;
        Note("received " + std::to_string(order->Header.OrderNumber) + " " + Cents(received));
    }

    std::vector<CAdjustRow> SomeRows() {
        std::vector<CAdjustRow> rows;
        for (size_t n = 1 + Pick(2); n > 0; --n) {
            CProduct product;
            if (product.ReadByItemNumber(AnyItem()) >= 0) rows.push_back(AdjustRowOf(product, static_cast<float>(1 + Pick(5))));
        }
        return rows;
    }

    // A list taken out of stock into a transfer file of the user's naming, or into a new
    // shortage file as the adjust window names it.
    void TakeOut(CTakeFile kind) {
        const std::string path = kind == CTakeFile::Transfer ? Shop.TransferFolder() + Tag('T') + ".txt"
                                                             : LocalSet.GetFileName("New Shortage");
        const std::vector<CAdjustRow> rows = SomeRows();
        if (!TakeIntoFile(path, rows, kind).Done) return;
        std::string line = std::string(kind == CTakeFile::Transfer ? "transfer " : "shortage ") + path + "\t";
        for (const CAdjustRow& row : rows) line += " " + row.ItemNumber + " " + Cents(AdjustQtyValue(row.Change));
        Note(line);
    }

    // Stock added from the adjust list: no file records it but the stock itself, so what may
    // have gone in is noted before and what went in after.
    void AddStock() {
        const std::vector<CAdjustRow> rows = SomeRows();
        const std::string tag = Tag('S');
        std::string line = "add-begin " + tag;
        for (const CAdjustRow& row : rows) line += " " + row.ItemNumber + " " + Cents(AdjustQtyValue(row.Change));
        Note(line);
        NoteAnswered();
        AddStockFromRows(rows);
        // A message means it may still be finished later, by another register.
        if (!AnsweredAnything()) Note("add " + tag);
    }

    void Punch() {
        TCDB.Load();
        const int at = static_cast<int>(Pick(kEmployees));
        const CEmployee seen = TCDB.Employees[at];
        CDateTime::Parts p;
        if (!CDateTime::Now().GetParts(p)) return;
        const CDateTime time = CDateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute);
        if (TCDB.StorePunch(seen, 0, time, false) == CEmployeeTable::PunchStored::Punched)
            Note(std::string(seen.ClockedIn ? "punch-out " : "punch-in ") + std::to_string(seen.EmployeeId));
    }

    // The track brought up to now; a day it rolls over that had sales must be in Track after.
    void UpdateTheTrack() {
        std::string day, sales;
        std::istringstream today(ReadText(LocalSet.GetFileName("TodaysTrack")));
        for (std::string text; std::getline(today, text);) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (text.starts_with("<d> ")) day = text.substr(4);
            if (text.starts_with("<st> ")) sales = text.substr(5);
        }
        UpdateTrack();
        if (!day.empty() && day != TrackDateText(CDateTime::Now()) && std::atof(sales.c_str()) != 0) Note("track " + day);
    }

    const CShop& Shop;
    const int Number;
    const int Round;
    std::mt19937 Random;
    std::FILE* Log = nullptr;
    CTestDriver* Driver = nullptr;
    size_t Noted = 0;
    int64_t Seconds = 0;
    int Made = 0;
};

// ---- What the files say ----

// Every line each register noted, by its first word.
struct CNoted {
    std::multimap<std::string, std::vector<std::string>> Lines;
    size_t Done = 0;  // acknowledged operations

    static CNoted Read(const CShop& shop) {
        CNoted noted;
        for (int r = 1; r <= kRegisters; ++r) {
            std::ifstream in(shop.LogPath(r));
            for (std::string line; std::getline(in, line);) {
                std::istringstream words(line);
                std::string kind;
                words >> kind;
                std::vector<std::string> rest;
                if (kind == "transfer" || kind == "shortage") {
                    // A path, blanks and all, then the rows.
                    std::string path;
                    std::getline(words >> std::ws, path, '\t');
                    rest.push_back(path);
                    for (std::string w; words >> w;) rest.push_back(w);
                } else {
                    for (std::string w; words >> w;) rest.push_back(w);
                }
                if (!kind.ends_with("-begin") && kind != "answered" && kind != "driver" && kind != "start" && kind != "new") ++noted.Done;
                noted.Lines.emplace(kind, rest);
            }
        }
        return noted;
    }
    template <class Visit>
    void Each(const std::string& kind, Visit visit) const {
        const auto [from, to] = Lines.equal_range(kind);
        for (auto it = from; it != to; ++it) visit(it->second);
    }
    size_t Count(const std::string& kind) const { return Lines.count(kind); }
};

double FromCents(const std::string& text) { return std::stoll(text) / 100.0; }

class RegistersKilledTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        SetProgramFolder(Root);
        Head = CHead();
        Head.ProductCapacity = 1000;
        ASSERT_EQ(Head.Save(), 0);
        SetUpCheckingAndSavings();
        InitNumberFormats();
        ASSERT_EQ(ChangeHead([](CHead& head) {
                      head.ProductCapacity = 1000;
                      head.MustEnterCashPaid = 0;
                      head.ShowChangeWindow = 0;
                  }),
                  0);
        Shop.Root = Root;
        Shop.Data = Data;
        ASSERT_TRUE(std::filesystem::create_directories(Shop.TransferFolder()));
        ASSERT_EQ(LoadProducts(), "");
        for (const CShopItem& item : kItems) Shop.Products[item.Item] = AddProduct(item.Item, item.Price, 0);
        Shop.GiftProduct = AddProduct("GIFT", 0, kProductService);
        StartCustomerStore();
        for (const char* name : {"Ann", "Bo"}) {
            CCustomer c = MakeCustomer(name);
            c.PaymentTerms = 1;
            ASSERT_TRUE(c.Add());
            Shop.Customers.push_back(c.Id);
        }
        for (int k = 0; k < kCards; ++k) {
            CGiftCard card;
            card.Clear();
            SetFieldText(card.Number, "K" + std::to_string(k));
            ASSERT_EQ(card.Save(), 0);
            ASSERT_EQ(card.FindByNumber("K" + std::to_string(k), false), 0);
            Shop.Cards.push_back(card.Id);
        }
        TCDB = CEmployeeTable();
        for (int e = 1; e <= kEmployees; ++e) AddTestEmployee(static_cast<uint8_t>(e), 2, "");
        TCDB.Save();
        ReadInvoiceCount(InvoiceCount);
        SetCardService(nullptr);  // the gift card file itself
        // Each register's own settings: its number, a receipt printer that prints nothing, the
        // cashier logged in, its drawer last closed the evening before the first day.
        for (int r = 1; r <= kRegisters; ++r) {
            ASSERT_TRUE(std::filesystem::create_directories(Shop.RegisterFolder(r)));
            CLocalSet settings = LocalSet;
            settings.RegisterNumber = static_cast<uint8_t>(r);
            SetFieldText(settings.LocalFilePath, Shop.RegisterFolder(r) + "LocalFileNames.plf");
            settings.Cashier = 1;
            settings.MustSelectSalesperson = 0;
            SetFieldText(settings.SlotDevice[0], "Receipt");
            for (auto& copies : settings.Copies) copies = 0;
            settings.LastZOutTime = LocalFromInstant(MorningOf(0) - 3600 * 12);
            settings.ZOutStart = 0;
            WriteBytes(Shop.RegisterFolder(r) + "LocalFileNames.plf",
                       std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&settings),
                                            reinterpret_cast<const uint8_t*>(&settings) + sizeof settings));
        }
        Base = GiftCardLevels();
    }
    void TearDown() override {
        ResetClock();
        SetUserLocale("");
        SetProgramFolder("");
        ForgetProducts();
        TCDB = CEmployeeTable();
        Head = CHead();
        DataFolderTest::TearDown();
    }

    static uint16_t AddProduct(const std::string& item, float price, uint8_t options) {
        CProduct p;
        SetFieldText(p.ItemNumber, item);
        SetFieldText(p.Description, item);
        p.Prices[0] = price;
        p.Cost = p.AvgCost = price / 2;
        p.TaxID = 0;
        p.Options = options;
        p.Stock = options & kProductService ? 0 : kFirstStock;
        EXPECT_TRUE(p.Add()) << item;
        return p.ProductNumber;
    }

    // Every register starts again, one after the other, each in a process of its own.
    void StartEveryRegister(int round) {
        for (int r = 1; r <= kRegisters; ++r) {
            EXPECT_EQ(RunInChild([&] {
                          BecomeRegister(Shop, r);
                          SetClockForTests(MorningOf(round) + 12 * 3600);
                          MessageBoxRecorder told;
                          StartAgain();
                          return 0;
                      }),
                      0)
                << "register " << r << " could not start";
        }
    }

    // The stock each product's records give it, with what was added (added) and taken (taken,
    // by the stored sales' lines), and what the finishes killed before their sale was stored
    // were taking (untaken).
    struct CStockRecords {
        std::map<uint16_t, double> Expected, Untaken;
    };
    CStockRecords StockRecords(const std::map<std::string, double>& added, const CNoted& noted) {
        CStockRecords records;
        for (const auto& [item, number] : Shop.Products) records.Expected[number] = kFirstStock;
        for (const auto& [number, q] : ReceivedByOrders()) records.Expected[number] += q;
        std::vector<std::string> transfers, shortages;
        for (const auto& entry : std::filesystem::directory_iterator(Shop.TransferFolder()))
            transfers.push_back(entry.path().string());
        for (const auto& entry : std::filesystem::directory_iterator(Data + "shortage/"))
            shortages.push_back(entry.path().string());
        for (const auto& [item, q] : ListedInFiles(transfers, CTakeFile::Transfer)) records.Expected[Shop.Products.at(item)] -= q;
        for (const auto& [item, q] : ListedInFiles(shortages, CTakeFile::Shortage)) records.Expected[Shop.Products.at(item)] -= q;
        for (const auto& [item, q] : added) records.Expected[Shop.Products.at(item)] += q;
        CFile invoices;
        int32_t count = 0;
        EXPECT_EQ(CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared), 0);
        auto sale = std::make_unique<CSaleRecord>();
        for (int32_t n = 0; n < count; ++n) {
            if (!sale->ReadItemsAt(invoices, count, n)) continue;
            for (const CSaleItem& item : sale->Items) {
                if (item.Product == 0 || item.Product == Shop.GiftProduct) continue;
                records.Expected[item.Product] -= item.QtyTaken;
            }
        }
        noted.Each("sale-begin", [&](const std::vector<std::string>& w) {
            const int32_t n = std::stoi(w[0]);
            if (KilledSales.count(n) || !sale->ReadBareHeaderAt(invoices, count, n) || !sale->IsOpen()) return;
            KilledSales.insert(n);
            for (size_t i = 1; i + 1 < w.size(); i += 2) records.Untaken[Shop.Products.at(w[i])] += FromCents(w[i + 1]);
        });
        return records;
    }

    // Why the stock is not what its records give it; empty when it is. The stock added from a
    // list whose register was killed in it may or may not have gone in: each such list is taken
    // as in or not, whichever the stock shows, and its outcome kept for the rounds after.
    std::string StockFault(const CNoted& noted) {
        std::map<std::string, std::vector<std::string>> begun;
        noted.Each("add-begin", [&](const std::vector<std::string>& w) {
            begun[w[0]] = std::vector<std::string>(w.begin() + 1, w.end());
        });
        std::set<std::string> done;
        noted.Each("add", [&](const std::vector<std::string>& w) { done.insert(w[0]); });
        const auto addRows = [](std::map<std::string, double>& to, const std::vector<std::string>& rows) {
            for (size_t i = 0; i + 1 < rows.size(); i += 2) to[rows[i]] += FromCents(rows[i + 1]);
        };
        std::vector<std::string> doubtful;
        for (const auto& [tag, rows] : begun) {
            if (Settled.count(tag)) continue;
            if (done.count(tag)) {
                addRows(Adjusted, rows);
                Settled.insert(tag);
            } else {
                doubtful.push_back(tag);
            }
        }
        const CStockRecords records = StockRecords(Adjusted, noted);
        const std::map<uint16_t, float> stock = StockOnFile(Data);
        const auto offBy = [&](const std::map<std::string, double>& in) {
            std::map<uint16_t, double> off;
            for (const auto& [number, want] : records.Expected)
                off[number] = (stock.count(number) ? stock.at(number) : 0) - want - Unexplained[number];
            for (const auto& [item, q] : in) off[Shop.Products.at(item)] -= q;
            return off;
        };
        for (const std::string& tag : doubtful) Settled.insert(tag);
        // The lists in doubt: every choice of them in or out; what happened is the one that leaves
        // the fewest products off by more than killed finishes took, then the fewest off at all.
        const auto score = [&](const std::map<uint16_t, double>& off) {
            int unexplained = 0, offCount = 0;
            for (const auto& [number, q] : off) {
                if (std::fabs(q) < 0.001) continue;
                ++offCount;
                const double untaken = records.Untaken.count(number) ? records.Untaken.at(number) : 0;
                if (q > 0 || -q > untaken + 0.001) ++unexplained;
            }
            return std::pair{unexplained, offCount};
        };
        std::map<std::string, double> best;
        std::map<uint16_t, double> bestOff = offBy({});
        for (unsigned choice = 1; choice < (1u << doubtful.size()); ++choice) {
            std::map<std::string, double> in;
            for (size_t d = 0; d < doubtful.size(); ++d)
                if (choice & (1u << d)) addRows(in, begun[doubtful[d]]);
            const std::map<uint16_t, double> off = offBy(in);
            if (score(off) < score(bestOff)) {
                best = in;
                bestOff = off;
            }
        }
        for (const auto& [item, q] : best) Adjusted[item] += q;
        if (score(bestOff).second == 0) return "";
        // What is off is kept, so that a later round shows only what it adds.
        std::string fault;
        for (const auto& [number, q] : bestOff) {
            if (std::fabs(q) < 0.001) continue;
            const double untaken = records.Untaken.count(number) ? records.Untaken.at(number) : 0;
            if (q > 0 || -q > untaken + 0.001) OnlyFinishesKilled = false;
            Unexplained[number] += q;
            fault += "product " + std::to_string(number) + " is off its records by " + std::to_string(q) +
                     " (finishes killed before their sale was stored took up to " + std::to_string(untaken) + "); ";
        }
        return fault + std::to_string(doubtful.size()) + " list(s) of added stock in doubt";
    }

    // Why an invoice is not its total less its payments, or the money on account was made or
    // lost; empty when neither. An invoice off its payments is told once; one whose finish was
    // killed is counted apart, the rest as other faults.
    std::string InvoiceFault(const CNoted& noted) {
        const std::vector<CPaymentRecord> payments = CountedPaymentRecords(ReadBytes(LocalSet.GetFileName("Payments")));
        std::map<int32_t, std::vector<CPaymentRecord>> paying;
        std::map<std::string, double> onAccount;
        for (const CPaymentRecord& p : payments) {
            if (PaysInvoice(p, p.InvoiceNumber)) paying[p.InvoiceNumber].push_back(p);
            if (p.Comment[0] == 'M') onAccount[FieldText(p.Comment)] += p.Amount;
        }
        CFile invoices;
        int32_t stored = 0;
        if (CSaleRecord::OpenInvoices(invoices, stored, OpenFlags::ReadShared) != 0) return "the invoices cannot be read";
        std::set<int32_t> finishing, finished;
        noted.Each("sale-begin", [&](const std::vector<std::string>& w) { finishing.insert(std::stoi(w[0])); });
        noted.Each("sale", [&](const std::vector<std::string>& w) { finished.insert(std::stoi(w[0])); });
        std::string faults;
        auto sale = std::make_unique<CSaleRecord>();
        for (int32_t n = 0; n < stored; ++n) {
            if (!sale->ReadBareHeaderAt(invoices, stored, n)) return "invoice " + std::to_string(n) + " cannot be read";
            if (OffPayments.count(n)) continue;
            std::string fault = InvoicePaymentsFault(n, *sale, paying[n]);
            if (fault.empty()) continue;
            OffPayments.insert(n);
            const bool killedSale = sale->IsOpen() && finishing.count(n) && !finished.count(n);
            if (killedSale) ++KilledTenders;
            else OnlyTendersKilled = false;
            faults += fault + (sale->IsOpen() ? " (open" : " (finished") +
                      (killedSale ? ", its sale killed after it took a payment); " : "); ");
        }
        if (!faults.empty()) return faults;
        std::map<std::string, double> begun;
        noted.Each("pay-begin", [&](const std::vector<std::string>& w) { begun[w[0]] = FromCents(w[1]); });
        for (const auto& [tag, amount] : onAccount) {
            const auto found = begun.find(tag);
            if (found == begun.end()) return "payments tagged " + tag + " were never taken";
            if (std::fabs(found->second - amount) >= 0.005)
                return "the money on account " + tag + " of " + CentsText(found->second) + " is now " + CentsText(amount);
        }
        std::string lost;
        noted.Each("pay", [&](const std::vector<std::string>& w) {
            if (!onAccount.count(w[0])) lost += "the payment on account " + w[0] + " is lost; ";
        });
        noted.Each("bound", [&](const std::vector<std::string>& w) {
            const bool kept = std::any_of(payments.begin(), payments.end(), [&](const CPaymentRecord& p) {
                return FieldText(p.Comment) == w[0] && p.InvoiceNumber == std::stoi(w[1]) &&
                       std::llround(p.Amount * 100) == std::stoll(w[2]);
            });
            if (!kept) lost += "the part of " + w[0] + " applied to invoice " + w[1] + " is lost; ";
        });
        return lost;
    }

    // What a register was told was done and the files no longer hold; empty when nothing.
    std::string Lost(const CNoted& noted) const {
        std::string lost;
        CFile invoices;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) != 0) return "the invoices cannot be read";
        auto sale = std::make_unique<CSaleRecord>();
        noted.Each("sale", [&](const std::vector<std::string>& w) {
            if (!sale->ReadBareHeaderAt(invoices, count, std::stoi(w[0])) || sale->IsOpen() ||
                std::llround(sale->Total * 100) != std::stoll(w[1]))
                lost += "finished sale " + w[0] + "; ";
        });
        std::map<uint16_t, std::vector<CAccEntry>> ledgers;
        for (const CAccount& account : ReadAccounts()) (void)ReadLedgerEntries(account, ledgers[account.Number]);
        const std::vector<std::string> memos = ReadAccMemoTexts();
        noted.Each("entry", [&](const std::vector<std::string>& w) {
            const std::vector<CAccEntry>& entries = ledgers[static_cast<uint16_t>(std::stoi(w[0]))];
            const bool kept = std::any_of(entries.begin(), entries.end(), [&](const CAccEntry& e) {
                return !(e.Status & kAccEntryDeleted) && e.MemoIndex >= 1 && e.MemoIndex <= memos.size() &&
                       memos[e.MemoIndex - 1] == w[1] && std::llround(e.Amount * 100) == std::stoll(w[2]);
            });
            if (!kept) lost += "ledger entry " + w[1] + "; ";
        });
        const std::vector<CZOut> zouts = ReadZOuts();
        noted.Each("zout", [&](const std::vector<std::string>& w) {
            const bool kept = std::any_of(zouts.begin(), zouts.end(), [&](const CZOut& z) {
                return z.ZOutNumber == std::stoul(w[0]) && z.DepositsDue == 0;
            });
            if (!kept) lost += "Z-out " + w[0] + " (or its deposits); ";
        });
        noted.Each("order", [&](const std::vector<std::string>& w) {
            if (FileSize(CPOFile::OrderPath(static_cast<uint16_t>(std::stoi(w[0])))) <= 0) lost += "order " + w[0] + "; ";
        });
        noted.Each("received", [&](const std::vector<std::string>& w) {
            auto order = std::make_unique<CPOFile>();
            float received = 0;
            if (order->Load(static_cast<uint16_t>(std::stoi(w[0]))))
                for (int i = 0; i < order->Header.LineCount; ++i) received += order->Lines[i].Received;
            if (std::llround(received * 100) < std::stoll(w[1])) lost += "a receipt of order " + w[0] + "; ";
        });
        // A shortage list whose name another register's list of the same second took has the
        // next one: the asked name, numbered.
        for (const auto& [kind, file] : {std::pair{"transfer", CTakeFile::Transfer}, std::pair{"shortage", CTakeFile::Shortage}})
            noted.Each(kind, [&](const std::vector<std::string>& w) {
                std::map<std::string, int64_t> rows;
                for (size_t i = 1; i + 1 < w.size(); i += 2) rows[w[i]] += std::stoll(w[i + 1]);
                const std::string stem = w[0].substr(0, w[0].size() - 4);
                bool kept = false;
                for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(w[0]).parent_path())) {
                    const std::string path = entry.path().string();
                    if (path != w[0] && (file == CTakeFile::Transfer || !path.starts_with(stem + " ("))) continue;
                    std::map<std::string, int64_t> listed;
                    for (const auto& [item, q] : ListedInFiles({path}, file)) listed[item] = std::llround(q * 100);
                    kept = kept || listed == rows;
                }
                if (!kept) lost += std::string(kind) + " file " + w[0] + " does not list what was taken into it; ";
            });
        const std::vector<uint8_t> log = ReadBytes(DataPath("TC.log"));
        const uint32_t punches = log.size() >= sizeof(CPunchLogHeader) ? ValueAt<uint32_t>(log, 0) : 0;
        if (noted.Count("punch-in") > punches)
            lost += std::to_string(noted.Count("punch-in")) + " clock-ins, " + std::to_string(punches) + " punches; ";
        const std::vector<std::string> days = TrackDays();
        noted.Each("track", [&](const std::vector<std::string>& w) {
            if (std::find(days.begin(), days.end(), w[0]) == days.end()) lost += "the day " + w[0] + " in Track; ";
        });
        return lost;
    }

    std::vector<std::string> TrackDays() const {
        std::vector<std::string> days;
        std::istringstream track(ReadText(LocalSet.GetFileName("Track")));
        for (std::string text; std::getline(track, text);) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (text.starts_with("<d> ")) days.push_back(text.substr(4));
        }
        return days;
    }
    std::string TrackFault() const {
        std::vector<std::string> days = TrackDays();
        std::sort(days.begin(), days.end());
        const auto twice = std::adjacent_find(days.begin(), days.end());
        return twice == days.end() ? "" : "the day " + *twice + " is in Track twice";
    }

    // The ledgers' files as a disk.
    CDisk Ledgers() const {
        CDisk disk;
        for (const auto& entry : std::filesystem::directory_iterator(Data)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("Acc") && name.ends_with(".tlr")) disk[entry.path().string()] = ReadBytes(entry.path().string());
        }
        return disk;
    }

    CShop Shop;
    CCardLevels Base;
    std::map<std::string, double> Adjusted;     // stock added by lists known to have gone in, by item
    std::set<std::string> Settled;              // the lists whose outcome is known
    std::map<uint16_t, double> Unexplained;     // stock off its records in earlier rounds
    std::set<int32_t> KilledSales;           // the invoices of finishes killed before they were stored
    bool OnlyFinishesKilled = true;             // every stock off its records was short by what they took
    std::set<int32_t> OffPayments;              // the invoices found off their payments
    int KilledTenders = 0;                      // of them, open ones whose sale was killed in its tender
    bool OnlyTendersKilled = true;              // every invoice off its payments was one of those
};

TEST_F(RegistersKilledTest, EveryStoreAgreesWithTheOthersAndNothingToldDoneIsLost) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    std::mt19937 random(20261228);
    int stockRounds = 0, invoiceRounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::function<void()>> registers;
        std::vector<unsigned> moments;
        for (int r = 1; r <= kRegisters; ++r) {
            registers.push_back([this, r, round, seed = random()] { CRegisterAtWork(Shop, r, round, seed).Work(); });
            moments.push_back(static_cast<unsigned>(3000 + random() % 80000));
        }
        ASSERT_EQ(RunKilledTogether(registers, moments), 0) << "a register ended before it was killed";
        StartEveryRegister(round);

        const CNoted noted = CNoted::Read(Shop);
        if (const std::string fault = StockFault(noted); !fault.empty()) {
            ++stockRounds;
            ADD_FAILURE() << "the stock: " << fault;
        }
        EXPECT_EQ(LedgerFault(Ledgers(), Data), "");
        EXPECT_EQ(GiftCardFault(Base), "");
        if (const std::string fault = InvoiceFault(noted); !fault.empty()) {
            ++invoiceRounds;
            ADD_FAILURE() << "the invoices: " << fault;
        }
        EXPECT_EQ(PunchFault(Data), "");
        EXPECT_EQ(TrackFault(), "");
        EXPECT_EQ(Lost(noted), "");
        // The stock and the invoices go on being counted; any other fault ends the rounds.
        if (HasFailure() && stockRounds + invoiceRounds == 0) break;
    }
    const CNoted noted = CNoted::Read(Shop);
    std::vector<CGiftCard> cards;
    EXPECT_TRUE(ReadGiftCards(cards));
    std::printf("%d rounds, %zu operations told done (%zu sales, %zu ledger entries, %zu Z-outs, %zu payments on account, "
                "%zu receipts, %zu transfers, %zu shortages, %zu punches, %zu track days; %zu gift cards); %d rounds left the stock off\n",
                kRounds, noted.Done, noted.Count("sale"), noted.Count("entry"), noted.Count("zout"), noted.Count("pay"),
                noted.Count("received"), noted.Count("transfer"), noted.Count("shortage"),
                noted.Count("punch-in") + noted.Count("punch-out"), noted.Count("track"), cards.size(), stockRounds);
    if (invoiceRounds > 0)
        std::printf("%d rounds left %zu invoices off their payments, %d of them open ones whose sale was killed after "
                    "it took a payment%s\n",
                    invoiceRounds, OffPayments.size(), KilledTenders, OnlyTendersKilled ? "" : " (not only those)");
    if (stockRounds > 0)
        std::printf("the stock %s short by what finishes killed before their sale was stored took\n",
                    OnlyFinishesKilled ? "was only ever" : "was not only");
}

}  // namespace

