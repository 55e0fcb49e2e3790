#include "store/quotes.h"

#include <cstring>
#include <vector>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "store/localset.h"

namespace {

constexpr const char* kQuotesFile = "Quotes";
constexpr CQuoteHeader kEmptyQuotes{0, 1};

// The slot of the quote with the number, searched through the headers only; -1 when none.
int32_t FindQuote(CFile& file, int32_t count, int32_t number) {
    uint8_t header[kSaleHeaderSize];
    for (int32_t slot = 0; slot < count; ++slot) {
        if (file.Seek(QuoteOffset(slot), CFile::begin) < 0 || file.Read(header, sizeof header) != sizeof header) return -1;
        int32_t stored = 0;
        std::memcpy(&stored, header + offsetof(CSaleRecord, InvoiceNumber), sizeof stored);
        if (stored == number) return slot;
    }
    return -1;
}

bool ReadImage(CFile& file, int32_t slot, std::vector<uint8_t>& image) {
    image.resize(sizeof(CSaleRecord));
    const auto size = static_cast<uint32_t>(image.size());
    return file.Seek(QuoteOffset(slot), CFile::begin) >= 0 && file.Read(image.data(), size) == size;
}

// What a sale's header says of the payments bound to its invoice.
struct CPaymentLinks {
    uint8_t Count, PayType, SlotPayType[6];
    int32_t SlotPayment[6];
    float SlotTendered[6], SlotChange[6];

    explicit CPaymentLinks(const CSaleRecord& sale) : Count(sale.PaymentCount), PayType(sale.PayType) {
        std::memcpy(SlotPayType, sale.SlotPayType, sizeof SlotPayType);
        std::memcpy(SlotPayment, sale.SlotPayment, sizeof SlotPayment);
        std::memcpy(SlotTendered, sale.SlotTendered, sizeof SlotTendered);
        std::memcpy(SlotChange, sale.SlotChange, sizeof SlotChange);
    }
    void PutInto(CSaleRecord& sale) const {
        sale.PaymentCount = Count;
        sale.PayType = PayType;
        std::memcpy(sale.SlotPayType, SlotPayType, sizeof SlotPayType);
        std::memcpy(sale.SlotPayment, SlotPayment, sizeof SlotPayment);
        std::memcpy(sale.SlotTendered, SlotTendered, sizeof SlotTendered);
        std::memcpy(sale.SlotChange, SlotChange, sizeof SlotChange);
    }
};

}  // namespace

int OpenQuotes(CFile& file, CQuoteHeader& header, unsigned flags) {
    const int cause = LocalSet.OpenFile(file, LocalSet.GetFileName(kQuotesFile), flags);
    if (cause != 0) return cause;
    CQuoteHeader stored = kEmptyQuotes;
    if (file.Read(&stored, sizeof stored) != sizeof stored) stored = kEmptyQuotes;
    const int64_t fits = (file.GetLength() - QuoteOffset(0)) / int64_t{sizeof(CSaleRecord)};
    if (stored.Count < 0 || fits <= 0) stored.Count = 0;
    else if (stored.Count > fits) stored.Count = static_cast<int32_t>(fits);
    header = stored;
    return 0;
}

int32_t CSaleRecord::SaveQuote() {
    CFile file;
    CQuoteHeader header = kEmptyQuotes;
    int cause = OpenQuotes(file, header, OpenFlags::ReadWrite);
    if (cause == FileCause::NotFound) {
        bool created = false;
        cause = LocalSet.OpenOrCreate(file, LocalSet.GetFileName(kQuotesFile), OpenFlags::ReadWrite,
                                      [](CFile& made) { return made.Write(&kEmptyQuotes, sizeof kEmptyQuotes); },
                                      &created);
        if (cause != 0) return -1;
        if (!created) {
            // Another register made the file meanwhile: take its header as stored.
            file.Close();
            if (OpenQuotes(file, header, OpenFlags::ReadWrite) != 0) return -1;
        }
    } else if (cause != 0) {
        return -1;
    }

    const int32_t own = InvoiceNumber;
    const int32_t number = header.NextNumber;
    InvoiceNumber = number;
    SaleTime = CDateTime::Now();
    Paid = 0;
    Open = 1;
    // The quote goes behind the last one before the header counts it, so a failed write
    // leaves the stored quotes as they were.
    bool ok = file.Seek(QuoteOffset(header.Count), CFile::begin) >= 0 && file.Write(this, sizeof *this);
    InvoiceNumber = own;
    if (!ok) return -1;
    header.Count += 1;
    header.NextNumber = number + 1;
    ok = file.SeekToBegin() == 0 && file.Write(&header, sizeof header);
    return ok ? number : -1;
}

bool CSaleRecord::ReadQuote(int32_t number) {
    // Searched through a scratch header, so that a miss leaves this sale as it was.
    std::vector<uint8_t> image;
    {
        CFile file;
        CQuoteHeader header{};
        if (OpenQuotes(file, header, OpenFlags::ReadShared) == 0) {
            const int32_t slot = FindQuote(file, header.Count, number);
            if (slot < 0 || !ReadImage(file, slot, image)) image.clear();
        }
    }
    if (image.empty()) {
        AfxMessageBox(kQuoteNotFound);
        return false;
    }

    const int32_t own = InvoiceNumber;
    const CPaymentLinks links(*this);
    std::memcpy(static_cast<void*>(this), image.data(), sizeof *this);
    InvoiceNumber = own;
    // The payments bound to this invoice stay bound; those of the sale the quote came from
    // are not this invoice's.
    links.PutInto(*this);
    // The record numbers in the image are those of the invoice the quote was made from;
    // this sale gets records of its own when it is saved.
    MessageRecord = -1;
    NotesRecord = -1;
    RentalRecord = -1;
    for (auto& item : Items) {
        item.SoldRecord = -1;
        item.Desc2Record = -1;
        item.SerialRecord = -1;
        item.RentRecord = -1;
    }
    return true;
}

bool CSaleRecord::DeleteQuote(int32_t number) {
    bool deleted = false;
    {
        CFile file;
        CQuoteHeader header{};
        if (OpenQuotes(file, header, OpenFlags::ReadWrite) == 0) {
            const int32_t slot = FindQuote(file, header.Count, number);
            if (slot >= 0) {
                const int32_t last = header.Count - 1;
                bool moved = true;
                if (slot != last) {
                    std::vector<uint8_t> image;
                    moved = ReadImage(file, last, image) && file.Seek(QuoteOffset(slot), CFile::begin) >= 0 &&
                            file.Write(image.data(), static_cast<uint32_t>(image.size()));
                }
                header.Count = last;
                deleted = moved && file.SeekToBegin() == 0 && file.Write(&header, sizeof header);
            }
        }
    }
    if (!deleted) AfxMessageBox(kQuoteDeleteFailed);
    return deleted;
}
