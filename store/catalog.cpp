// The catalog of data files by logical name, and the one open routine every data file goes
// through: it waits out other registers holding the file and logs every other failure.
//
// The one order of locks. A register that holds one of these takes only those below it, so two
// registers (or two threads) never wait on each other:
//   Files:   the purchase orders' "PO/POIDX.tlr", then "Product Index" then "Products" (an
//            index before its records), then "Invoices", then "Payments", then the side files
//            ("Sold", "Desc2", "Serial", "Rent Items", "Message", "Notes"): a sale whose stock
//            moves is stored inside a hold of the products. Apart from the sale files:
//            "Customer Index" then "Customers", or an order "PO/PO-nnnn.tlr" inside a hold of
//            the products; then "Retail.pos" (the store settings), then "Secrets.tlr", which is
//            only ever opened inside an open of "Retail.pos". "Stock Journal" and the files a
//            stock change writes with the products (an order file, a transfer or shortage file)
//            are opened only inside a hold of "Products". A backup holds them all in this order.
//   Memory:  the totals' product cache before ProductIndexMutex and the list tables' mutex;
//            CustomerIndexMutex or ProductIndexMutex, then HeadMutex. A mutex is taken before
//            the files it guards are opened; HeadMutex is held while "Retail.pos" is open.
//            TCDBMutex is taken alone.
// No mutex is held while a message waits for the user: messages are shown after the lock is
// released (the product index holds its own back with CProductMessagesHeld).
#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/locale.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/localset.h"

namespace {

// The date and time of a log line: the user locale's short date and time, the same text as
// FormatDateTime(now, 1) (terms/datetext.h), which lies above the store.
std::string LogStamp() {
    CDateTime::Parts parts;
    CDateTime::Now().GetParts(parts);
    std::string date, time;
    if (!FormatLocaleDate(parts, false, date)) date = "??";
    if (!FormatLocaleTime(parts, false, time)) time = "??:??";
    return date + ", " + time;
}

enum class Base { Data, Program, Parent, Shortage };

struct CatalogEntry {
    const char* Name;
    Base Where;
    const char* File;
};

const CatalogEntry kCatalog[] = {
    {"Customers", Base::Data, "Cust.tlr"},
    {"Customer Index", Base::Data, "CustIdx.tlr"},
    {"COptSales", Base::Data, "OptSales.tlr"},
    {"COptPay", Base::Data, "OptPay.tlr"},
    {"TCDB", Base::Data, "TCDB.kvt"},
    {"TCLog", Base::Data, "TC.log"},
    {"Recipe", Base::Data, "Recipe.tlr"},
    {"Ingredients", Base::Data, "Ingredients.tlr"},
    {"Add-On", Base::Data, "AddOn.tlr"},
    {"Error Log", Base::Data, "Error Log.txt"},
    {"Product Location", Base::Data, "ProdLoc.tlr"},
    {"User", Base::Data, "User.tlr"},
    {"Invoices", Base::Data, "Invs.tlr"},
    {"Sold", Base::Data, "Sold.tlr"},
    {"Products", Base::Data, "Prod.tlr"},
    {"Desc2", Base::Data, "Desc2.tlr"},
    {"Message", Base::Data, "Msg.tlr"},
    {"Rent Items", Base::Data, "RentItems.tlr"},
    {"Notes", Base::Data, "Notes.tlr"},
    {"Serial", Base::Data, "Serial.tlr"},
    {"Product Index", Base::Data, "ProdIdx.tlr"},
    {"PPC", Base::Data, "PPC.tlr"},
    {"Head", Base::Data, "Retail.pos"},
    {"Log", Base::Data, "Log.tlr"},
    {"Vendor", Base::Data, "Vend.tlr"},
    {"Cashiers", Base::Data, "Emp.tlr"},
    {"Sales People", Base::Data, "SaleP.tlr"},
    {"ShipBy", Base::Data, "Ship.tlr"},
    {"Payment Type", Base::Data, "PyTyp.tlr"},
    {"Trmlgy", Base::Data, "Trmlgy.tlr"},
    {"Product Cat", Base::Data, "PCatg.tlr"},
    {"Product Cat2", Base::Data, "PCat2.tlr"},
    {"CustType", Base::Data, "CustType.tlr"},
    {"Mod 1", Base::Data, "mod1.tlr"},
    {"Mod 2", Base::Data, "mod2.tlr"},
    {"Mod 3", Base::Data, "mod3.tlr"},
    {"Mod 4", Base::Data, "mod4.tlr"},
    {"Mod 5", Base::Data, "mod5.tlr"},
    {"Mod 6", Base::Data, "mod6.tlr"},
    {"Mod 7", Base::Data, "mod7.tlr"},
    {"Mod 8", Base::Data, "mod8.tlr"},
    {"Mod 9", Base::Data, "mod9.tlr"},
    {"Mod 10", Base::Data, "mod10.tlr"},
    {"Mod 11", Base::Data, "mod11.tlr"},
    {"Mod 12", Base::Data, "mod12.tlr"},
    {"Mod 13", Base::Data, "mod13.tlr"},
    {"Mod 14", Base::Data, "mod14.tlr"},
    {"Mod 15", Base::Data, "mod15.tlr"},
    {"Mod 16", Base::Data, "mod16.tlr"},
    {"Table", Base::Data, "Table.tlr"},
    {"Club", Base::Data, "Club.tlr"},
    {"RSV", Base::Data, "RSV.tlr"},
    {"Product Dept", Base::Data, "PDept.tlr"},
    {"Rentals", Base::Data, "Rent.tlr"},
    {"Quotes", Base::Data, "Quote.tlr"},
    {"Matrix", Base::Data, "Matrix.tlr"},
    {"Terms", Base::Data, "Terms.tlr"},
    {"Job Desc", Base::Data, "JobDesc.tlr"},
    {"Payments", Base::Data, "Pymnt.tlr"},
    {"QB Headers", Base::Data, "QB.tlr"},
    {"Exchange Rates", Base::Data, "Exchge.tlr"},
    {"Accounts", Base::Data, "Acc.tlr"},
    {"UPC Format", Base::Data, "UPC Format.tlr"},
    {"MultiStore", Base::Data, "Multi.tlr"},
    {"Map", Base::Program, "Map.html"},
    {"Picture", Base::Program, "Pics/"},
    {"Slide", Base::Program, "Slides/*.*"},
    {"New Shortage", Base::Shortage, nullptr},
    {"Shortage Folder", Base::Data, "shortage/"},
    {"Remote Folder", Base::Parent, "Remote/"},
    {"Help Doc", Base::Parent, "help/help.doc"},
    {"Help", Base::Parent, "help/help.txt"},
    {"Update", Base::Parent, "update.txt"},
    {"Gift Cards", Base::Data, "Cards.tlr"},
    {"Bad Checks", Base::Data, "BadChx.tlr"},
    {"Z Out", Base::Data, "zout.tlr"},
    {"WS", Base::Data, "WS.tlr"},
    {"temp", Base::Data, "temp.txt"},
    {"WebGen readme", Base::Parent, "help/readme.html"},
    {"GlobalSettings", Base::Data, "Defaults.tlr"},
    {"Track", Base::Data, "Track.txt"},
    {"TodaysTrack", Base::Data, "TTrack.txt"},
    {"Amazon Response", Base::Program, "aws.txt"},
    {"Amazon Flag", Base::Program, "awsFlag.txt"},
    {"Stock Journal", Base::Data, "Stock.jnl"},
};
static_assert(std::size(kCatalog) == 85);

std::string EraseAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

std::string TwoDigits(int n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// "2009-11-03 PM 02-15-30": year-month-day, AM/PM, then the 12-hour time.
// The folder the data folder stands in: only the data folder's own last "tlr/" goes, so a
// "tlr/" higher up the path never leads outside the shop; a data folder of another name holds
// the entries itself.
std::string BesideDataFolder(const std::string& data) {
    constexpr std::string_view own = "tlr/";
    if (data.size() >= own.size() && data.compare(data.size() - own.size(), own.size(), own) == 0 &&
        (data.size() == own.size() || data[data.size() - own.size() - 1] == '/'))
        return data.substr(0, data.size() - own.size());
    return data;
}

std::string ShortageStamp() {
    CDateTime::Parts p;
    CDateTime::Now().GetParts(p);
    int hour12 = p.Hour % 12 == 0 ? 12 : p.Hour % 12;
    return std::to_string(p.Year) + "-" + TwoDigits(p.Month) + "-" + TwoDigits(p.Day) + " " +
           (p.Hour < 12 ? "AM" : "PM") + " " + TwoDigits(hour12) + "-" + TwoDigits(p.Minute) + "-" +
           TwoDigits(p.Second);
}

const char* CauseLogText(int cause) {
    switch (cause) {
    case 1: return "generic Exception";
    case 3: return "bad Path";
    case 4: return "too Many Open Files";
    case 5: return "access Denied";
    case 6: return "invalid File";
    case 7: return "remove CurrentDir";
    case 8: return "directory Full";
    case 9: return "bad Seek";
    case 10: return "hard IO";
    case 12: return "lock Violation";
    case 13: return "disk Full";
    case 14: return "end Of File";
    default: return nullptr;
    }
}

std::atomic<int> sharingRetryBoundMs{30000};
std::mutex observerMutex;
SharingWaitObserver sharingWaitObserver;

void TellSharingWait(const std::string& path, bool gaveUp) {
    SharingWaitObserver observer;
    {
        std::lock_guard lock(observerMutex);
        observer = sharingWaitObserver;
    }
    if (observer) observer(path, gaveUp);
}

}  // namespace

void SetSharingRetryBound(int milliseconds) { sharingRetryBoundMs = milliseconds; }

void SetSharingWaitObserver(SharingWaitObserver observer) {
    std::lock_guard lock(observerMutex);
    sharingWaitObserver = std::move(observer);
}

std::string CLocalSet::GetDataFolder() const { return FieldText(DataFolder); }

std::string CLocalSet::ProgramFolder() const { return EraseAll(FieldText(LocalFilePath), "LocalFileNames.plf"); }

std::string CLocalSet::GetFileName(const std::string& name) const {
    const std::string data = GetDataFolder();
    for (const auto& entry : kCatalog) {
        if (name != entry.Name) continue;
        switch (entry.Where) {
        case Base::Data: return data + entry.File;
        case Base::Program: return ProgramFolder() + entry.File;
        case Base::Parent: return BesideDataFolder(data) + entry.File;
        case Base::Shortage: {
            // Two lists within one second would share a name: number the later ones.
            std::string stem = data + "shortage/" + ShortageStamp();
            std::string path = stem + ".txt";
            for (int n = 2; FileExists(path) && n < 1000; ++n)
                path = stem + " (" + std::to_string(n) + ").txt";
            return path;
        }
        }
    }
    return data + name;
}

int CLocalSet::OpenFile(CFile& file, const std::string& path, unsigned flags) const {
    using clock = std::chrono::steady_clock;
    int cause = 0;
    // 0x1002 makes a file that was found missing. One that another register made in the
    // meantime is left alone (cause 15), so what that register wrote is never emptied.
    if ((flags & ~CFile::modeCreateHidden) == OpenFlags::CreateReadWrite) flags |= CFile::modeCreateNew;
    auto deadline = clock::now() + std::chrono::milliseconds(sharingRetryBoundMs.load());
    // Another register holds the file: wait a little and try again, up to the bound.
    while (!file.Open(path, flags, &cause) && cause == FileCause::SharingViolation) {
        if (clock::now() >= deadline) {
            TellSharingWait(path, true);
            return FileCause::SharingViolation;
        }
        TellSharingWait(path, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    if (cause == 0) return 0;

    const char* text = CauseLogText(cause);
    if (!text) return cause;
    std::string line = LogStamp() + ",  " + text + ",  " + path + "\r\n";
    CFile log;
    std::string logPath = GetFileName("Error Log");
    int logCause = 0;
    if (log.Open(logPath, OpenFlags::Write, &logCause)) {
        log.SeekToEnd();
        // The error log has nowhere to report its own failure.
        (void)log.Write(line.data(), static_cast<uint32_t>(line.size()));
        log.Close();
    } else if (logCause == FileCause::NotFound) {
        // Another register may make the log meanwhile: add to it rather than emptying it.
        if (log.Open(logPath, OpenFlags::CreateWrite | CFile::modeCreateNew, &logCause) ||
            (logCause == FileCause::AlreadyExists && log.Open(logPath, OpenFlags::Write))) {
            log.SeekToEnd();
            // The error log has nowhere to report its own failure.
            (void)log.Write(line.data(), static_cast<uint32_t>(line.size()));
            log.Close();
        }
    }
    return cause;
}

int CLocalSet::OpenOrCreate(CFile& file, const std::string& path, unsigned flags,
                            const std::function<bool(CFile&)>& init, bool* created) const {
    if (created) *created = false;
    int cause = OpenFile(file, path, flags);
    // A file that another register makes, or removes, between our opens: try again a few times.
    // The new file gets its header before it gets its name, so no register ever finds it empty.
    for (int attempt = 0; attempt < 3 && cause == FileCause::NotFound; ++attempt) {
        cause = OpenFile(file, path, OpenFlags::CreateReadWrite | CFile::modeCreateHidden);
        if (cause == 0 && init && !init(file)) {
            int failed = file.LastCause() ? file.LastCause() : FileCause::Generic;
            file.Close();
            return failed;
        }
        if (cause == 0) cause = file.Publish();
        if (cause == FileCause::AlreadyExists) {
            cause = OpenFile(file, path, flags);
            continue;
        }
        if (cause != 0) return cause;
        if (created) *created = true;
        return 0;
    }
    return cause;
}
