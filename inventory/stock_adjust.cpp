#include "inventory/stock_adjust.h"

#include <cmath>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/products.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermItem = 70;
constexpr int kTermDescription = 22;
constexpr int kTermQty = 21;
constexpr int kTermCost = 88;
constexpr int kTermPrice = 26;
constexpr int kFormatLongDate = 2;
constexpr double kZeroQty = 0.001;
constexpr size_t kListedBadLines = 15;

bool IsZero(float q) { return std::fabs(q) <= kZeroQty; }

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string AdjustQtyText(double quantity) { return FormatNumberPlaces(quantity, 2); }
float AdjustQtyValue(const std::string& text) { return ParseNumber(text); }

CAdjustRow AdjustRowOf(const CProduct& product, float q) {
    const float cost = product.AvgCost != 0 ? product.AvgCost : product.Cost;
    return {FieldText(product.ItemNumber), FieldText(product.Description), AdjustQtyText(q),
            AdjustQtyText(product.Stock), FormatNumber(cost), FormatNumber(product.Prices[0])};
}

namespace {

// Takes each row's quantity (times sign) out of stock as one stock change, so that a stop leaves
// all of the list in stock or none of it. Rows within 0.001 of 0 are left alone with skipZero;
// a row whose product is gone is told once the files are let go.
void TakeRowsOut(const std::vector<CAdjustRow>& rows, float sign, bool skipZero, const char* what) {
    std::string failure, pending;
    int gone = 0;
    {
        CProductChange change;
        if (change.Open(failure)) {
            change.Stage();
            for (const CAdjustRow& row : rows) {
                const float q = AdjustQtyValue(row.Change);
                if (skipZero && IsZero(q)) continue;
                if (TakeOutOfStock(change, row.ItemNumber, sign * q) == CStockTaken::NotFound) ++gone;
            }
            (void)change.Commit(what, {}, failure);
            pending = change.Close();
        }
    }
    if (!pending.empty()) AfxMessageBox(pending);
    if (!failure.empty()) AfxMessageBox(failure);
    for (int i = 0; i < gone; ++i) AfxMessageBox(kProductNotFoundText);
}

}  // namespace

void AddStockFromRows(const std::vector<CAdjustRow>& rows) {
    // The stock rule takes its quantity out: the row's quantity goes in as its negative.
    TakeRowsOut(rows, -1, false, "stock added from the list");
}

CStockCorrection CorrectStockToCounts(std::vector<CAdjustRow>& rows) {
    CStockCorrection report;
    report.Title = "\n\nInventory Correction\n" + FormatDateTime(CDateTime::Now(), kFormatLongDate) + "\n\n";
    report.Header = TermTable.Term(kTermItem) + "\tOld Qty\tNew Qty\tChange\n";
    for (CAdjustRow& row : rows) {
        const float counted = AdjustQtyValue(row.Change);
        CProduct product;
        if (product.ReadByItemNumber(row.ItemNumber) < 0) {
            report.Body += RightAligned(row.ItemNumber, 20) + "\tnot found\r\n";
            row.Change.clear();
            continue;
        }
        const float old = product.Stock;
        report.Body += row.ItemNumber + "\t" + AdjustQtyText(old) + "\t" + AdjustQtyText(counted) + "\t" +
                       AdjustQtyText(static_cast<double>(counted) - old) + "\n";
        if (old - counted > 0) {
            row.Change = AdjustQtyText(static_cast<double>(old) - counted);
        } else {
            row.Change = AdjustQtyText(0);
            (void)product.TakeFromStock(old - counted);
        }
    }
    return report;
}

std::string TransferHeader() {
    return TermTable.Term(kTermItem) + "\t" + TermTable.Term(kTermDescription) + "\t" + TermTable.Term(kTermQty) +
           "\t" + TermTable.Term(kTermCost) + "\t" + TermTable.Term(kTermPrice) + "\r\n";
}

std::string TransferLine(const CAdjustRow& row) {
    return row.ItemNumber + "\t" + row.Description + "\t" + row.Change + "\t" + row.Cost + "\t" + row.Price + "\r\n";
}

std::string ShortageLine(const CAdjustRow& row) {
    return row.ItemNumber + "\t" + row.Description + "\t" + row.Change + "\t" + row.Cost + "\r\n";
}

CTakeOutcome TakeIntoFile(const std::string& named, const std::vector<CAdjustRow>& rows, CTakeFile kind) {
    CTakeOutcome outcome;
    auto lineOf = [kind](const CAdjustRow& row) {
        return kind == CTakeFile::Transfer ? TransferLine(row) : ShortageLine(row);
    };

    // Rows of products no longer stored are told now, before any file is held.
    RefreshProductIndex();
    std::vector<const CAdjustRow*> listed;
    for (const CAdjustRow& row : rows) {
        if (kind == CTakeFile::Shortage && IsZero(AdjustQtyValue(row.Change))) continue;
        if (FindProductByItemNumberNoCase(row.ItemNumber) < 0) {
            AfxMessageBox(kProductNotFoundText);
            continue;
        }
        listed.push_back(&row);
    }

    std::string pending;
    int gone = 0;
    {
        CProductChange change;
        if (!change.Open(outcome.Failure)) return outcome;
        // Another register's shortage file of the same second may hold the name: it is never
        // written over, this list takes the next one. The held product files keep every other
        // list out until this one is made.
        std::string path = named;
        if (kind == CTakeFile::Shortage && FileExists(path)) path = LocalSet.GetFileName("New Shortage");
        CFile file;
        if (LocalSet.OpenFile(file, path, OpenFlags::CreateWrite) != 0) {
            outcome.Failure = "The file could not be created:\n" + path;
        } else {
            // The stock that leaves and the file that lists it are one change: a stop leaves
            // neither, or both once the next register holds the product files.
            change.Stage();
            std::string text = kind == CTakeFile::Transfer ? TransferHeader() : std::string();
            for (const CAdjustRow* row : listed) {
                const CStockTaken taken = TakeOutOfStock(change, row->ItemNumber, AdjustQtyValue(row->Change));
                // Another register may delete a product meanwhile: the file then leaves out its line.
                if (taken == CStockTaken::NotFound) ++gone;
                if (taken != CStockTaken::Taken) continue;
                ++outcome.Taken;
                text += lineOf(*row);
            }
            const std::string what = (kind == CTakeFile::Transfer ? "the transfer file " : "the shortage file ") + path;
            switch (change.Commit(what, {{path, text, true, &file}}, outcome.Failure)) {
            case CProductChange::Committed::NotMade:
                outcome.Taken = 0;
                // A file that holds no change must not stay to be taken for one.
                file.Close();
                RemoveFile(path);
                break;
            case CProductChange::Committed::Later: outcome.StockMoved = true; break;
            case CProductChange::Committed::Made:
                outcome.StockMoved = true;
                outcome.Done = true;
                break;
            }
            file.Close();
        }
        pending = change.Close();
    }
    if (!pending.empty()) AfxMessageBox(pending);
    for (int i = 0; i < gone; ++i) AfxMessageBox(kProductNotFoundText);
    return outcome;
}

void TakeLossesOut(const std::vector<CAdjustRow>& rows) { TakeRowsOut(rows, 1, true, "losses taken out of stock"); }

std::vector<CAdjustRow> ReadAdjustFile(const std::string& bytes, std::string& badLines) {
    const CStockFileRead read = ReadStockFile(bytes, {TermTable.Term(kTermPrice), TermTable.Term(kTermCost)}, true);
    std::vector<CAdjustRow> rows;
    for (const CStockFileLine& line : read.Lines)
        rows.push_back({line.ItemNumber, line.Description, AdjustQtyText(line.Quantity), "", FormatNumber(line.Cost),
                        FormatNumber(line.Price)});
    badLines.clear();
    if (!read.Bad.empty()) {
        badLines = "Lines left out of the list (" + std::to_string(read.Bad.size()) + "):\n";
        for (size_t i = 0; i < read.Bad.size() && i < kListedBadLines; ++i) badLines += read.Bad[i] + "\n";
        if (read.Bad.size() > kListedBadLines)
            badLines += "... and " + std::to_string(read.Bad.size() - kListedBadLines) + " more\n";
    }
    return rows;
}

std::string AdjustPrintBody(const std::vector<CAdjustRow>& rows) {
    std::string body;
    for (const CAdjustRow& row : rows)
        body = row.ItemNumber + "\t" + row.Description + "\t" + row.Change + "\t" + row.Stock + "\n" + body;
    return body;
}
