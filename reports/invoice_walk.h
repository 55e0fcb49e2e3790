#pragma once
// The walk of the period totals and the detail reports over the stored sales: "Invoices" held
// with writers denied for the whole walk, read in blocks, with "Sold" and the line texts read
// beside it when a report lists lines. A record that cannot be read is passed over, never taken
// for the one before it.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/datetime.h"
#include "platform/file.h"
#include "store/block_reader.h"
#include "store/progress.h"

class CSaleRecord;

// How many times at most a walk moves its progress bar: each move repaints the window.
constexpr int32_t kProgressMoves = 1000;

class CInvoiceWalk {
public:
    // Opens "Invoices"; with progress, shows the progress window over its count.
    explicit CInvoiceWalk(bool progress);
    ~CInvoiceWalk();

    bool Opened() const { return IsOpen; }
    int32_t Count() const { return Total; }

    // Calls sale(header) for each finished sale of indexes first..last (clamped to the file)
    // dated from..to, both included; header is the record's 308 header bytes.
    template <typename Sale>
    void ForEachSale(int32_t first, int32_t last, const CDateTime& from, const CDateTime& to, Sale&& sale) {
        if (!IsOpen) return;
        if (first < 0) first = 0;
        if (last >= Total) last = Total - 1;
        const int32_t step = Total / kProgressMoves + 1;
        for (int32_t n = first; n <= last; ++n) {
            if (Progress && n % step == 0) Progress->SetPos(n, 0);
            const uint8_t* record = Records.At(kInvoicesFile.Offset(n), sizeof(CInvoice));
            if (!record || !Counts(record, from, to)) continue;
            sale(record);
        }
    }
    // Every finished sale, whatever its date: the period totals compare the dates themselves.
    template <typename Sale>
    void ForEachFinished(Sale&& sale) {
        if (!IsOpen) return;
        const int32_t step = Total / kProgressMoves + 1;
        for (int32_t n = 0; n < Total; ++n) {
            if (Progress && n % step == 0) Progress->SetPos(n, 0);
            const uint8_t* record = Records.At(kInvoicesFile.Offset(n), sizeof(CInvoice));
            if (!record || FieldAt<uint8_t>(record, 1) != 0) continue;
            sale(record);
        }
    }

    // The sale of record: its header, and its lines from "Sold" (a slot whose record cannot be
    // read has no item number and no description, its other fields left as they were); with
    // texts, the lines' second descriptions and serial numbers too.
    void ReadSale(const uint8_t* record, CSaleRecord& sale, bool texts);

private:
    static bool Counts(const uint8_t* record, const CDateTime& from, const CDateTime& to);
    // A side file opened on first use; its count as far as its length holds it.
    struct CSideFile {
        CFile File;
        std::optional<CBlockReader> Reader;
        int32_t Count = 0;
        bool Tried = false;
    };
    CSideFile& Side(CSideFile& side, const CInvoiceFile& kind);
    void ReadText(CSideFile& side, const CInvoiceFile& kind, int32_t n, char* text, size_t size);

    CFile Invoices;
    CBlockReader Records{Invoices};
    std::unique_ptr<CProgress> Progress;
    bool IsOpen = false;
    int32_t Total = 0;
    CSideFile Sold, Desc2, Serial;
};
