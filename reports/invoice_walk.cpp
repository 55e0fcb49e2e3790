/*
 * Holds the stored sales open for reading and turns their records into whole sales. The
 * constructor opens the invoices, the header's loops pass on the records that qualify, and
 * ReadSale follows a record's table of line numbers into the sold lines and, on request, their
 * texts. The side files are opened at first need and kept for the rest of the walk.
 */
#include "reports/invoice_walk.h"

#include <cstring>

#include "store/invoices.h"
#include "store/localset.h"
#include "store/sale_record.h"

CInvoiceWalk::CInvoiceWalk(bool progress) {
    if (progress) {
        Progress = NewProgress();
        Progress->Start(0, 0, "");
    }
    // Opening gives 0 on success and sets Total; the progress bar, first shown with no range, is
    // then started again over that count.
    IsOpen = CSaleRecord::OpenInvoices(Invoices, Total, OpenFlags::ReadShared) == 0;
    if (IsOpen && Progress) Progress->Start(Total, 0, "");
}

CInvoiceWalk::~CInvoiceWalk() = default;

bool CInvoiceWalk::Counts(const uint8_t* record, const CDateTime& from, const CDateTime& to) {
    // A sale still open is left out, and so is one whose date, or either bound, is not valid.
    if (FieldAt<uint8_t>(record, offsetof(CSaleRecord, Open)) != 0) return false;
    const CDateTime date = FieldAt<CDateTime>(record, offsetof(CSaleRecord, SaleTime));
    return date.IsValid() && from.IsValid() && to.IsValid() && from.Value <= date.Value && date.Value <= to.Value;
}

CInvoiceWalk::CSideFile& CInvoiceWalk::Side(CSideFile& side, const CInvoiceFile& kind) {
    if (side.Tried) return side;
    // Set before the attempt, so a file that will not open is tried once only; its Count stays 0
    // and its Reader empty, which callers take as no records.
    side.Tried = true;
    // Taken after "Invoices": while writers are denied it, no sale changes its lines.
    if (LocalSet.OpenFile(side.File, LocalSet.GetFileName(kind.Name), OpenFlags::ReadShared) != 0) return side;
    int32_t stored = 0;
    if (kind.HeaderSize == sizeof(CSoldHeader)) {
        CSoldHeader header{};
        if (side.File.Read(&header, sizeof header) == sizeof header) stored = header.Count;
    } else if (side.File.Read(&stored, sizeof stored) != sizeof stored) {
        stored = 0;
    }
    side.Count = kind.Clamp(stored, side.File.GetLength());
    side.Reader.emplace(side.File);
    return side;
}

void CInvoiceWalk::ReadText(CSideFile& side, const CInvoiceFile& kind, int32_t n, char* text, size_t size) {
    std::memset(text, 0, size);
    if (n < 0) return;
    CSideFile& file = Side(side, kind);
    if (!file.Reader || n >= file.Count) return;
    const uint8_t* bytes = file.Reader->At(kind.Offset(n), kind.RecordSize);
    if (!bytes) return;
    // Copies no more than either side holds; the last byte is then cleared, so the text ends even
    // when it fills the buffer.
    std::memcpy(text, bytes, size < kind.RecordSize ? size : kind.RecordSize);
    text[size - 1] = 0;
}

void CInvoiceWalk::ReadSale(const uint8_t* record, CSaleRecord& sale, bool texts) {
    std::memcpy(static_cast<void*>(&sale), record, kSaleHeaderSize);
    int32_t table[kSaleItems];
    std::memcpy(table, record + offsetof(CInvoice, SoldRecord), sizeof table);
    CSideFile& sold = Side(Sold, kSoldFile);
    for (int slot = 0; slot < kSaleItems; ++slot) {
        CSaleItem& item = sale.Items[slot];
        const int32_t r = table[slot];
        // A number below 0 or past the count, or a record that cannot be read, gives a null
        // pointer and so an empty line.
        const uint8_t* bytes = r >= 0 && r < sold.Count && sold.Reader ? sold.Reader->At(kSoldFile.Offset(r), sizeof(CSoldItem)) : nullptr;
        if (!bytes) {
            // Most slots are empty: marking them unused is enough for a reader of lines.
            item.ItemNumber[0] = 0;
            item.Description[0] = 0;
            if (texts) sale.Desc2[slot][0] = sale.Serial[slot][0] = 0;
            continue;
        }
        std::memcpy(&item, bytes, sizeof item);
        item.ItemNumber[sizeof item.ItemNumber - 1] = 0;
        item.Description[sizeof item.Description - 1] = 0;
        if (!texts) continue;
        ReadText(Desc2, kDesc2File, item.Desc2Record, sale.Desc2[slot], sizeof sale.Desc2[slot]);
        ReadText(Serial, kSerialFile, item.SerialRecord, sale.Serial[slot], sizeof sale.Serial[slot]);
    }
}
