/*
 * Reads, adds and deletes the records of the terms file and shows them in a combo box and a list.
 * Every call opens the file afresh and keeps no copy, so a change shows at the next read. Reads
 * and changes go through ReadHeader, whose count is trusted over the rest of the code, and new ids
 * come from the header's next id. Only ReadPaymentTerms makes a missing file; loading, adding and
 * deleting fail without one.
 */
#include "store/payment_terms.h"

#include <algorithm>

#include "platform/combobox.h"
#include "platform/file.h"
#include "platform/listview.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "store/localset.h"

uint8_t PaymentTermIds[kMaxPaymentTerms] = {};

namespace {

constexpr int64_t kHeaderSize = sizeof(CPaymentTermsHeader);
constexpr int64_t kTermSize = sizeof(CPaymentTerm);

int64_t TermOffset(size_t n) { return kHeaderSize + static_cast<int64_t>(n) * kTermSize; }

CPaymentTerm FixedTerm(uint8_t id, uint16_t netDays) {
    CPaymentTerm term{};
    term.Id = id;
    term.NetDays = netDays;
    term.BuildText();
    return term;
}

int OpenTerms(CFile& file, unsigned flags) { return LocalSet.OpenFile(file, LocalSet.GetFileName("Terms"), flags); }

// Opens the file; on "not found" it is made with its two fixed terms.
int OpenOrCreateTerms(CFile& file, unsigned flags) {
    return LocalSet.OpenOrCreate(file, LocalSet.GetFileName("Terms"), flags, [](CFile& made) {
        // Two terms stored, ids 0 and 1 used, so the next id is 2.
        const CPaymentTermsHeader header{2, 2};
        const CPaymentTerm terms[2] = {FixedTerm(0, 0), FixedTerm(1, 30)};
        return made.Write(&header, sizeof header) && made.Write(terms, sizeof terms) && made.SeekToBegin() == 0;
    });
}

// The header, its count held to the terms the file holds; false when it cannot be read.
bool ReadHeader(CFile& file, CPaymentTermsHeader& header) {
    if (file.Seek(0, CFile::begin) != 0 || file.Read(&header, sizeof header) != sizeof header) return false;
    // Only whole records count: a file of 104 bytes holds (104 - 4) / 44 = 2 terms, so a stored
    // count of 5 becomes 2. A file cut short is then read up to its last whole term, and an added
    // term goes right after it.
    const int64_t stored = std::max<int64_t>(0, (file.GetLength() - kHeaderSize) / kTermSize);
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, stored));
    return true;
}

bool ReadTerms(CFile& file, std::vector<CPaymentTerm>& terms) {
    CPaymentTermsHeader header{};
    if (!ReadHeader(file, header)) return false;
    terms.resize(header.Count);
    const auto bytes = static_cast<uint32_t>(header.Count * kTermSize);
    if (bytes != 0 && file.Read(terms.data(), bytes) != bytes) return false;
    // A text that fills all 30 bytes would have no end; the last byte is made its terminator.
    for (CPaymentTerm& term : terms) term.Text[sizeof term.Text - 1] = 0;
    return true;
}

bool WriteAt(CFile& file, int64_t at, const void* data, uint32_t size) {
    return file.Seek(at, CFile::begin) == at && file.Write(data, size);
}

}  // namespace

// Id must be set before this runs, since id 0 gives "COD" whatever the days and discount are. The
// percent is written here without decimals, while the list shows one.
void CPaymentTerm::BuildText() {
    std::string text;
    if (Id == 0)
        text = "COD";
    else if (DiscountPercent != 0)
        text = FormatFixed(DiscountPercent, 0) + "/" + std::to_string(DiscountDays) + " NET " + std::to_string(NetDays);
    else
        text = "NET " + std::to_string(NetDays);
    SetFieldText(Text, text);
}

bool CPaymentTerm::Load(uint8_t id) {
    CFile file;
    std::vector<CPaymentTerm> terms;
    if (OpenTerms(file, OpenFlags::ReadShared) != 0 || !ReadTerms(file, terms)) return false;
    for (const CPaymentTerm& term : terms)
        if (term.Id == id) {
            *this = term;
            return true;
        }
    return false;
}

CPaymentTerm::AddResult CPaymentTerm::Add() {
    CFile file;
    CPaymentTermsHeader header{};
    if (OpenTerms(file, OpenFlags::ReadWrite) != 0 || !ReadHeader(file, header)) return AddResult::NotOpened;
    // A one-byte id past 255 would come back as one the file already uses.
    if (header.NextId >= kMaxPaymentTerms || header.Count >= kMaxPaymentTerms) return AddResult::Full;
    // The next id only grows and a delete leaves it alone, so the id of a deleted term is not
    // given to a new one, and a customer or sale still holding it finds no term instead of a wrong
    // one.
    Id = static_cast<uint8_t>(header.NextId);
    Reserved1 = 0;
    Reserved6[0] = Reserved6[1] = 0;
    Reserved42[0] = Reserved42[1] = 0;
    BuildText();
    ++header.NextId;
    ++header.Count;
    // The term is written before the header: if the first write fails, the stored count still
    // leaves the new slot out.
    if (!WriteAt(file, TermOffset(header.Count - 1), this, sizeof *this) || !WriteAt(file, 0, &header, sizeof header))
        return AddResult::NotOpened;
    return AddResult::Added;
}

CPaymentTerm::DeleteResult CPaymentTerm::Delete() const {
    CFile file;
    std::vector<CPaymentTerm> terms;
    if (OpenTerms(file, OpenFlags::ReadWrite) != 0 || !ReadTerms(file, terms)) return DeleteResult::NotOpened;
    const auto at = std::find_if(terms.begin(), terms.end(), [this](const CPaymentTerm& t) { return t.Id == Id; });
    if (at == terms.end()) return DeleteResult::NotListed;
    const size_t slot = static_cast<size_t>(at - terms.begin());
    // The old last slot stays in the file beyond the count.
    CPaymentTermsHeader header{};
    // Read again for its next id, which ReadTerms does not hand back.
    if (!ReadHeader(file, header)) return DeleteResult::NotOpened;
    header.Count = static_cast<uint16_t>(terms.size() - 1);
    // With ids 0, 1, 2, 3, deleting 1 copies term 3 into slot 1 and leaves 0, 3, 2, so file order
    // is not id order. Deleting the last term writes it over itself, and the lower count drops it.
    if (!WriteAt(file, TermOffset(slot), &terms.back(), sizeof(CPaymentTerm)) || !WriteAt(file, 0, &header, sizeof header))
        return DeleteResult::NotOpened;
    return DeleteResult::Deleted;
}

std::vector<CPaymentTerm> ReadPaymentTerms() {
    CFile file;
    std::vector<CPaymentTerm> terms;
    if (OpenOrCreateTerms(file, OpenFlags::ReadShared) != 0 || !ReadTerms(file, terms)) return {};
    return terms;
}

std::string GetPaymentTermText(uint8_t id) {
    CPaymentTerm term{};
    return term.Load(id) ? FieldText(term.Text) : std::string();
}

void FillTermsCombo(CComboBox& box, uint8_t (&ids)[kMaxPaymentTerms]) {
    box.ResetContent();
    const std::vector<CPaymentTerm> terms = ReadPaymentTerms();
    for (size_t n = 0; n < terms.size() && n < kMaxPaymentTerms; ++n) {
        // Entries past the last row keep their old ids, so a search must stop at the row count, as
        // TermsComboRow does.
        ids[n] = terms[n].Id;
        box.AddString(FieldText(terms[n].Text));
    }
}

int TermsComboRow(const CComboBox& box, const uint8_t (&ids)[kMaxPaymentTerms], uint8_t id) {
    const int rows = std::min<int>(box.GetCount(), static_cast<int>(kMaxPaymentTerms));
    for (int n = 0; n < rows; ++n)
        if (ids[n] == id) return n;
    return -1;
}

void FillTermsList(CListCtrl& list) {
    list.DeleteAllItems();
    for (const CPaymentTerm& term : ReadPaymentTerms()) {
        const int row = list.InsertItem(list.GetItemCount(), std::to_string(term.Id));
        list.SetItemText(row, 1, FormatFixed(term.DiscountPercent, 1));
        list.SetItemText(row, 2, std::to_string(term.DiscountDays));
        list.SetItemText(row, 3, std::to_string(term.NetDays));
    }
}
