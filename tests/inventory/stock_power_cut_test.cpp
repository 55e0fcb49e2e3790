// A stop at any write of a stock change that writes another file too: a purchase-order receipt
// (the order file with its received quantities) and a transfer or shortage file. At each cut the
// program starts again and the user repeats the operation; read from the files, the stock then
// equals what the orders and the files record, every time.
#include <cstring>
#include <filesystem>
#include <map>

#include "inventory/purchase_order.h"
#include "inventory/stock_adjust.h"
#include "stock_fixture.h"
#include "store/stock_journal.h"
#include "support/power_cut.h"
#include "support/stock_support.h"

namespace {

class StockPowerCutTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        AddCoffeeAndTea();
        Initial = {{1, 10}, {2, 20}};
        CurrentPO = CPOFile();
    }
    // The start after the stop: the products read again, a stopped change finished.
    std::string NextStart() {
        ForgetProducts();
        EXPECT_EQ(LoadProducts(), "");
        return FinishStoppedStockChange();
    }
    // Why the stock is not the first stock moved by moved (by product number); empty when it is.
    std::string StockFault(const std::map<uint16_t, float>& moved) const {
        const std::map<uint16_t, float> stock = StockOnFile(Data);
        std::string fault;
        for (const auto& [number, initial] : Initial) {
            const auto found = moved.find(number);
            const float want = initial + (found == moved.end() ? 0 : found->second);
            const auto onFile = stock.find(number);
            if (onFile == stock.end() || onFile->second != want)
                fault += "product " + std::to_string(number) + " has " +
                         (onFile == stock.end() ? std::string("no record") : std::to_string(onFile->second)) +
                         ", its records say " + std::to_string(want) + "; ";
        }
        return fault;
    }
    // What the transfer or shortage files at paths list as taken out, by product number.
    static std::map<uint16_t, float> Listed(const std::vector<std::string>& paths, CTakeFile kind) {
        std::map<uint16_t, float> listed;
        for (const auto& [item, q] : ListedInFiles(paths, kind)) listed[item == "A100" ? 1 : 2] -= q;
        return listed;
    }
    static CAdjustRow RowOf(const std::string& item, float q) { return AdjustRowOf(Stored(item), q); }

    std::map<uint16_t, float> Initial;
};

}  // namespace

TEST_F(StockPowerCutTest, AReceiptStoppedAtAnyWriteIsStockedOnceWhenReceivedAgain) {
    CurrentPO.Header = CPOHeader();
    SetFieldText(CurrentPO.Header.PONumber, "A-10");
    for (const auto& [number, item, ordered] : {std::tuple{1, "A100", 5.0f}, std::tuple{2, "B200", 10.0f}}) {
        CPOLine& line = CurrentPO.Lines[CurrentPO.AppendLine()];
        line.ProductNumber = static_cast<uint16_t>(number);
        SetFieldText(line.ItemNumber, item);
        line.Ordered = ordered;
        line.Cost = 3.00f;
    }
    CPOIndexHeader index;
    ASSERT_TRUE(CurrentPO.Create(index));
    // The receipt as the receive command runs it, with 4 of the tea still to come.
    const auto receive = [] {
        CPOFile order;
        if (!order.Load(1)) return CPOReceipt::Failed;
        order.Header.Status = kPOReceived;
        order.Lines[1].Backordered = 4;
        return order.ReceiveLines();
    };
    const CDisk before = ReadDisk(Data);
    CDiskJournal journal;
    {
        CWatchedFiles watched(journal);
        ASSERT_EQ(receive(), CPOReceipt::Received);
    }
    EXPECT_EQ(StockFault({{1, 5}, {2, 6}}), "");
    EXPECT_EQ(FileSize(DataPath("Stock.jnl")), 0) << "the journal is emptied once the change is made";

    int finished = 0;
    ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
        WriteDisk(Data, disk);
        MessageBoxRecorder boxes;
        if (!NextStart().empty()) ++finished;
        const std::string fault = StockFault(ReceivedByOrders());
        EXPECT_EQ(fault, "") << where << ", after the start";
        EXPECT_EQ(receive(), CPOReceipt::Received) << where;
        EXPECT_EQ(StockFault(ReceivedByOrders()), "") << where << ", received again";
        EXPECT_EQ(StockFault({{1, 5}, {2, 6}}), "") << where << ": stocked once";
        EXPECT_EQ(ValueAt<uint8_t>(ReadBytes(CPOFile::OrderPath(1)), offsetof(CPOHeader, Status)), kPOBackordered)
            << where;
        EXPECT_EQ(boxes.Texts, std::vector<std::string>{}) << where;
        return fault.empty() && !HasFailure();
    });
    EXPECT_GT(finished, 0) << "some cuts leave the receipt in the journal for the start to finish";
}

TEST_F(StockPowerCutTest, ATransferOrShortageStoppedAtAnyWriteListsExactlyTheStockThatLeft) {
    for (const CTakeFile kind : {CTakeFile::Transfer, CTakeFile::Shortage}) {
        const std::string first = ShortageFolder() + "first.txt", second = ShortageFolder() + "second.txt";
        std::filesystem::remove(first);
        const CDisk before = ReadDisk(Data);
        const std::vector<CAdjustRow> rows = {RowOf("A100", 3), RowOf("B200", 5.5f)};
        CDiskJournal journal;
        {
            CWatchedFiles watched(journal);
            ASSERT_TRUE(TakeIntoFile(first, rows, kind).Done);
        }
        EXPECT_EQ(StockFault({{1, -3}, {2, -5.5f}}), "");

        ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
            WriteDisk(Data, disk);
            MessageBoxRecorder boxes;
            NextStart();
            const std::string fault = StockFault(Listed({first}, kind));
            EXPECT_EQ(fault, "") << where << ", after the start";
            // The list taken out again, into a file of its own.
            EXPECT_TRUE(TakeIntoFile(second, rows, kind).Done) << where;
            EXPECT_EQ(StockFault(Listed({first, second}, kind)), "") << where << ", taken again";
            std::filesystem::remove(second);
            return fault.empty() && !HasFailure();
        });
        WriteDisk(Data, before);
        ForgetProducts();
        ASSERT_EQ(LoadProducts(), "");
    }
}

// Two registers sending a shortage list in the same second get one name: the second list goes
// into a file of its own, wherever it stops, and the first keeps what it lists.
TEST_F(StockPowerCutTest, AShortageListWhoseNameAnotherRegisterTookKeepsBothListsWhereverItStops) {
    const std::string taken = ShortageFolder() + "same second.txt";
    ASSERT_TRUE(TakeIntoFile(taken, {RowOf("A100", 1)}, CTakeFile::Shortage).Done);
    const std::string first = ReadText(taken);
    const auto everyList = [this] {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(ShortageFolder())) paths.push_back(entry.path().string());
        return Listed(paths, CTakeFile::Shortage);
    };
    const CDisk before = ReadDisk(Data);
    const std::vector<CAdjustRow> rows = {RowOf("A100", 3), RowOf("B200", 5.5f)};
    CDiskJournal journal;
    {
        CWatchedFiles watched(journal);
        ASSERT_TRUE(TakeIntoFile(taken, rows, CTakeFile::Shortage).Done);
    }
    EXPECT_EQ(ReadText(taken), first);
    EXPECT_EQ(StockFault({{1, -4}, {2, -5.5f}}), "");
    EXPECT_EQ(StockFault(everyList()), "");

    ForEachStop(before, journal, [&](const CDisk& disk, const std::string& where) {
        WriteDisk(Data, disk);
        MessageBoxRecorder boxes;
        NextStart();
        const std::string fault = StockFault(everyList());
        EXPECT_EQ(fault, "") << where << ", after the start";
        EXPECT_EQ(ReadText(taken), first) << where;
        return fault.empty() && !HasFailure();
    });
}

TEST_F(StockPowerCutTest, AStoppedChangeIsFinishedByTheNextHoldOfTheProductsBeforeItsOwnChange) {
    const CDisk before = ReadDisk(Data);
    CDiskJournal journal;
    {
        CWatchedFiles watched(journal);
        ASSERT_TRUE(TakeIntoFile(ShortageFolder() + "lost.txt", {RowOf("B200", 2)}, CTakeFile::Shortage).Done);
    }
    // The cut right after the journal reached the disk: nothing else of the change did.
    size_t cut = 0;
    while (!(journal.Events[cut].What == CDiskJournal::CEvent::Flush && journal.Events[cut].Path == DataPath("Stock.jnl")))
        ++cut;
    WriteDisk(Data, DiskAtCut(before, journal.Events, cut + 1, {}));
    ForgetProducts();
    ASSERT_EQ(LoadProducts(), "");
    EXPECT_EQ(StockFault({}), "");
    EXPECT_FALSE(std::filesystem::exists(ShortageFolder() + "lost.txt"));

    // Another register sells a tea before this one starts again.
    MessageBoxRecorder boxes;
    ASSERT_TRUE(AdjustProductStock("B200", 1));
    EXPECT_EQ(StockFault({{2, -3}}), "");
    EXPECT_EQ(ReadText(ShortageFolder() + "lost.txt"), ShortageLine(RowOf("B200", 2)));
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0], StockChangeFinishedText("the shortage file " + ShortageFolder() + "lost.txt", {}));
    EXPECT_EQ(FinishStoppedStockChange(), "") << "told once";
}

TEST_F(StockPowerCutTest, AJournalThatIsNotWholeChangesNothingAndAnotherFolderFindsItsFiles) {
    CStockJournal journal;
    journal.What = "receiving purchase order A-10";
    journal.Products.push_back(Stored("A100"));
    journal.Products[0].Stock = 99;
    journal.Files.push_back({CPOFile::OrderPath(1), "order", false, nullptr});
    journal.Files.push_back({Root + "update.txt.applying.done", "1\n", true, nullptr});
    journal.Files.push_back({"/media/stick/update.txt", "text", true, nullptr});
    const std::string bytes = EncodeStockJournal(journal);

    CStockJournal read;
    ASSERT_TRUE(DecodeStockJournal(bytes, read));
    EXPECT_EQ(read.What, journal.What);
    ASSERT_EQ(read.Files.size(), 3u);
    EXPECT_EQ(read.Files[0].Path, CPOFile::OrderPath(1));
    EXPECT_FALSE(read.Files[0].Whole);
    EXPECT_TRUE(read.Files[2].Whole);
    EXPECT_EQ(read.Files[2].Bytes, "text");
    // A register that mounts the data folder under another name finds the files in and beside it
    // under its own; a path of the register's own stays as it was.
    const std::string data = LocalSet.GetDataFolder();
    SetFieldText(LocalSet.DataFolder, "/mnt/store/tlr/");
    ASSERT_TRUE(DecodeStockJournal(bytes, read));
    EXPECT_EQ(read.Files[0].Path, "/mnt/store/tlr/PO/PO-0001.tlr");
    EXPECT_EQ(read.Files[1].Path, "/mnt/store/update.txt.applying.done");
    EXPECT_EQ(read.Files[2].Path, "/media/stick/update.txt");
    SetFieldText(LocalSet.DataFolder, data);

    for (const size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t{3}}) {
        EXPECT_FALSE(DecodeStockJournal(bytes.substr(0, cut), read)) << cut;
        std::string flipped = bytes;
        flipped[cut] = static_cast<char>(flipped[cut] ^ 0x40);
        EXPECT_FALSE(DecodeStockJournal(flipped, read)) << cut;
        WriteText(DataPath("Stock.jnl"), bytes.substr(0, cut));
        EXPECT_EQ(FinishStoppedStockChange(), "") << cut;
        EXPECT_EQ(Stored("A100").Stock, 10) << cut;
        EXPECT_EQ(FileSize(DataPath("Stock.jnl")), 0) << cut;
    }
}
