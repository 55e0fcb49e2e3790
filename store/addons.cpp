#include "store/addons.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "store/localset.h"
#include "store/sounds.h"

namespace {

constexpr const char* kAddOnFile = "Add-On";
// The last id a 16-bit counter can give without wrapping to 0.
constexpr uint16_t kLastAddOnId = 0xFFFE;

int64_t RecordOffset(int32_t i) { return sizeof(CAddOnHeader) + int64_t{sizeof(CAddOnGroup)} * i; }

// Opens "Add-On" alone, creating it with its empty header when missing, and reads the header
// with its count clamped to the records the file holds.
int OpenAddOns(CFile& file, CAddOnHeader& header) {
    const std::string path = LocalSet.GetFileName(kAddOnFile);
    int cause = LocalSet.OpenOrCreate(file, path, OpenFlags::ReadWrite, [](CFile& made) {
        const CAddOnHeader empty{1, 0, 1};
        return made.Write(&empty, sizeof empty);
    });
    if (cause != 0) return cause;
    file.SeekToBegin();
    if (file.Read(&header, sizeof header) != sizeof header) {
        file.Close();
        return FileCause::EndOfFile;
    }
    const int64_t fits = std::max<int64_t>((file.GetLength() - int64_t{sizeof header}) / int64_t{sizeof(CAddOnGroup)}, 0);
    header.Count = static_cast<uint16_t>(std::min<int64_t>(header.Count, fits));
    return 0;
}

bool ReadGroup(CFile& file, int32_t i, CAddOnGroup& group) {
    return file.Seek(RecordOffset(i), CFile::begin) >= 0 && file.Read(&group, sizeof group) == sizeof group;
}

// The slot of the stored list named name (case-blind), with the list in found; -1 when none.
int32_t FindByName(CFile& file, const CAddOnHeader& header, const std::string& name, CAddOnGroup& found) {
    for (int32_t i = 0; i < header.Count; ++i) {
        if (!ReadGroup(file, i, found)) return -1;
        if (AnsiEqualNoCase(found.GetName(), name)) return i;
    }
    return -1;
}

}  // namespace

CAddOnGroup::CAddOnGroup() {
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    Id = 1;
}

void CAddOnGroup::SetName(std::string_view name) { SetFieldText(Name, name); }

std::string CAddOnGroup::GetName() const { return FieldText(Name); }

bool CAddOnGroup::Save() {
    Name[kAddOnNameWidth - 1] = 0;
    const std::string name = GetName();
    CFile file;
    CAddOnHeader header{};
    if (OpenAddOns(file, header) != 0) return false;
    CAddOnGroup stored;
    int32_t slot = FindByName(file, header, name, stored);
    if (slot >= 0) {
        // Never ask while the file is held: every other register would wait on the answer.
        // Once answered, look again, since another register may have saved meanwhile.
        file.Close();
        if (AfxMessageBox(StrFormatStr("Replace %s?", stored.GetName()), MB_YESNO) != IDYES) {
            PlayChord();
            return true;
        }
        if (OpenAddOns(file, header) != 0) return false;
        slot = FindByName(file, header, name, stored);
    }
    if (slot >= 0) {
        Id = stored.Id;
        return file.Seek(RecordOffset(slot), CFile::begin) >= 0 && file.Write(this, sizeof *this);
    }

    if (header.NextId == 0 || header.NextId > kLastAddOnId || header.Count >= kLastAddOnId) {
        file.Close();
        AfxMessageBox("The list of Add-On groups is full.\n\n" + name + " was not saved.");
        return false;
    }
    Id = header.NextId;
    if (file.Seek(RecordOffset(header.Count), CFile::begin) < 0 || !file.Write(this, sizeof *this)) return false;
    header.NextId += 1;
    header.Count += 1;
    file.SeekToBegin();
    return file.Write(&header, sizeof header);
}

bool CAddOnGroup::ReadById(uint16_t id) {
    CFile file;
    CAddOnHeader header{};
    if (OpenAddOns(file, header) != 0) return false;
    if (id == 0 || id >= header.NextId) return false;
    for (int32_t i = 0; i < header.Count; ++i) {
        if (!ReadGroup(file, i, *this)) return false;
        if (Id == id) return true;
    }
    return false;
}

std::vector<CAddOnGroup> ReadAddOnGroups() {
    std::vector<CAddOnGroup> groups;
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(kAddOnFile), OpenFlags::ReadShared) != 0) return groups;
    CAddOnHeader header{};
    if (file.Read(&header, sizeof header) != sizeof header) return groups;
    CAddOnGroup group;
    for (int32_t i = 0; i < header.Count && ReadGroup(file, i, group); ++i) groups.push_back(group);
    return groups;
}
