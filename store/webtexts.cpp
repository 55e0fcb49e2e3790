#include "store/webtexts.h"

#include <array>
#include <cstring>

#include "platform/file.h"
#include "platform/text.h"
#include "store/localset.h"

CWsTexts WsTexts;

namespace {

struct CWsField {
    char* Text;
    uint32_t Width;
};

// The fields in file order.
std::array<CWsField, 7> FileOrder(CWsTexts& t) {
    return {{{t.ProductName, sizeof t.ProductName},
            {t.ContactInfo, sizeof t.ContactInfo},
            {t.Advertisement, sizeof t.Advertisement},
            {t.Email, sizeof t.Email},
            {t.Website, sizeof t.Website},
            {t.Aim, sizeof t.Aim},
            {t.Forum, sizeof t.Forum}}};
}

}  // namespace

CWsTexts::CWsTexts() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    SetFieldText(ProductName, "Tillora POS");
}

void CWsTexts::Load() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("WS"), OpenFlags::ReadExclusive) != 0) return;
    char buffer[1000];
    for (const CWsField& field : FileOrder(*this)) {
        // A cut-off file gives up at the first field it cannot fill; the rest stay.
        if (file.Read(buffer, field.Width) != field.Width) break;
        buffer[field.Width - 1] = 0;
        std::memcpy(field.Text, buffer, field.Width);
    }
}

void CWsTexts::Save() {
    auto write = [this](CFile& file) {
        if (file.SeekToBegin() != 0) return false;
        for (const CWsField& field : FileOrder(*this)) {
            field.Text[field.Width - 1] = 0;
            if (!file.Write(field.Text, field.Width)) return false;
        }
        return file.SetLength(kWsFileSize);
    };
    CFile file;
    bool created = false;
    // Written over the old texts rather than emptied first, so a failed write never leaves an
    // empty file; only a missing file is created, with the texts already in it.
    if (LocalSet.OpenOrCreate(file, LocalSet.GetFileName("WS"), OpenFlags::Write, write, &created) != 0) return;
    if (!created) write(file);
}
