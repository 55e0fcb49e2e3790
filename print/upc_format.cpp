#include "print/upc_format.h"

#include "platform/file.h"
#include "store/localset.h"

CUpcFormat UpcFormat;

bool LoadUpcFormat() {
    const std::string path = LocalSet.GetFileName("UPC Format");
    CFile file;
    int cause = LocalSet.OpenFile(file, path, OpenFlags::ReadShared);
    if (cause == FileCause::NotFound) {
        bool created = false;
        cause = LocalSet.OpenOrCreate(
            file, path, OpenFlags::ReadWrite,
            [](CFile& made) { return made.Write(&UpcFormat, sizeof UpcFormat); }, &created);
        if (cause != 0) return false;
        if (created) return true;
        file.SeekToBegin();  // another register made it meanwhile: its format holds
    }
    if (cause != 0) return false;
    file.Read(&UpcFormat, sizeof UpcFormat);  // a shorter file fills only what it holds
    return true;
}
