/*
 * Builds a default layout and loads the stored one over it, so a caller that ignores a failed open
 * still has usable section names.
 */
#include "restaurant/table_layout.h"

#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/text.h"
#include "store/localset.h"

CTableLayout::CTableLayout() {
    // The record is written to disk byte for byte, so the table slots must start as zeros too.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (int s = 0; s < kTableSections; ++s) SetFieldText(SectionNames[s], std::to_string(s + 1));
}

int CTableLayout::Load() {
    CFile file;
    const CTableLayout& initial = *this;
    // A newly made file is rewound after the write, so that the read below starts at its first
    // byte.
    const int cause = LocalSet.OpenOrCreate(file, LocalSet.GetFileName("Table"), OpenFlags::ReadShared,
                                            [&initial](CFile& made) {
                                                return made.Write(&initial, sizeof initial) && made.SeekToBegin() == 0;
                                            });
    if (cause != 0) return cause;
    // A short file fills only what it holds; the rest keeps this record's values.
    file.Read(this, sizeof *this);
    file.Close();
    return 0;
}

std::string CTableLayout::SectionName(int section) const {
    if (section < 0 || section >= kTableSections) return "";
    return FieldText(SectionNames[section]);
}
