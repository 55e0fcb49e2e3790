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

bool WriteWhole(const std::string& path, const std::string& text, std::string& failure) {
    CFile file;
    if (LocalSet.OpenFile(file, path, OpenFlags::CreateWrite) != 0) {
        failure = "The file could not be created:\n" + path;
        return false;
    }
    const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size())) && file.Flush();
    file.Close();
    if (written) return true;
    // A part of a list would be taken for the whole of it.
    RemoveFile(path);
    failure = "The file could not be written:\n" + path;
    return false;
}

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

void AddStockFromRows(const std::vector<CAdjustRow>& rows) {
    // The stock rule takes its quantity out: the row's quantity goes in as its negative.
    for (const CAdjustRow& row : rows) (void)AdjustProductStock(row.ItemNumber, -AdjustQtyValue(row.Change));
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

CTakeOutcome TakeIntoFile(const std::string& path, const std::vector<CAdjustRow>& rows, CTakeFile kind) {
    CTakeOutcome outcome;
    auto lineOf = [kind](const CAdjustRow& row) {
        return kind == CTakeFile::Transfer ? TransferLine(row) : ShortageLine(row);
    };
    const std::string head = kind == CTakeFile::Transfer ? TransferHeader() : std::string();

    // Only products still stored go into the file; the file is whole before any stock moves,
    // so a file that cannot be written leaves stock and list as they were.
    RefreshProductIndex();
    std::vector<const CAdjustRow*> listed;
    std::string text = head;
    for (const CAdjustRow& row : rows) {
        if (kind == CTakeFile::Shortage && IsZero(AdjustQtyValue(row.Change))) continue;
        if (FindProductByItemNumberNoCase(row.ItemNumber) < 0) {
            AfxMessageBox(kProductNotFoundText);
            continue;
        }
        listed.push_back(&row);
        text += lineOf(row);
    }
    if (!WriteWhole(path, text, outcome.Failure)) return outcome;

    // Another register may delete a product meanwhile: the file then loses its line.
    outcome.StockMoved = true;
    std::string taken = head;
    for (const CAdjustRow* row : listed) {
        if (!AdjustProductStock(row->ItemNumber, AdjustQtyValue(row->Change))) continue;
        ++outcome.Taken;
        taken += lineOf(*row);
    }
    if (taken != text && !WriteWhole(path, taken, outcome.Failure)) {
        outcome.Failure += "\n\nThe stock of the products it lists was taken.";
        return outcome;
    }
    outcome.Done = true;
    return outcome;
}

void TakeLossesOut(const std::vector<CAdjustRow>& rows) {
    for (const CAdjustRow& row : rows) {
        const float q = AdjustQtyValue(row.Change);
        if (!IsZero(q)) (void)AdjustProductStock(row.ItemNumber, q);
    }
}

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
