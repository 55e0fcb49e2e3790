#include "rental/rentals.h"

#include "platform/file.h"
#include "store/localset.h"

void RentalClearAll() {
    CFile rentals;
    if (LocalSet.OpenFile(rentals, LocalSet.GetFileName("Rentals"), OpenFlags::ReadWrite) == 0) {
        const CRentalHeader empty{0, 1};
        rentals.Write(&empty, sizeof empty);
        rentals.Flush();
        rentals.Close();
    }

    CFile items;
    const std::string path = LocalSet.GetFileName("Rent Items");
    int cause = LocalSet.OpenFile(items, path, OpenFlags::Write);
    if (cause == FileCause::NotFound) cause = LocalSet.OpenFile(items, path, OpenFlags::CreateWrite);
    if (cause != 0) return;
    const int32_t zero = 0;
    items.Write(&zero, sizeof zero);
    items.Flush();
}
