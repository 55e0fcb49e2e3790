#include "store/payment_terms.h"

#include "platform/file.h"
#include "platform/text.h"
#include "store/localset.h"

std::string GetPaymentTermText(uint8_t id) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Terms"), OpenFlags::ReadShared) != 0) return {};
    uint16_t header[2] = {};
    if (file.Read(header, sizeof header) != sizeof header) return {};
    // A count past the file's end reads only the terms that are there.
    const int64_t room = (file.GetLength() - static_cast<int64_t>(sizeof header)) / static_cast<int64_t>(sizeof(CPaymentTerm));
    const int64_t count = header[0] < room ? header[0] : room;
    for (int64_t n = 0; n < count; ++n) {
        CPaymentTerm term{};
        if (file.Read(&term, sizeof term) != sizeof term) return {};
        if (term.Id == id) return FieldText(term.Text);
    }
    return {};
}
