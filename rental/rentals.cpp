#include "rental/rentals.h"

#include "platform/file.h"
#include "store/localset.h"

bool RentalClearAll() {
    CFile rentals;
    const int rentalsCause = LocalSet.OpenFile(rentals, LocalSet.GetFileName("Rentals"), OpenFlags::ReadWrite);
    bool ok = rentalsCause == FileCause::NotFound;
    if (rentalsCause == 0) {
        const CRentalHeader empty{0, 1};
        ok = rentals.Write(&empty, sizeof empty) && rentals.Flush();
        rentals.Close();
    }

    CFile items;
    const std::string path = LocalSet.GetFileName("Rent Items");
    int cause = LocalSet.OpenFile(items, path, OpenFlags::Write);
    if (cause == FileCause::NotFound) cause = LocalSet.OpenFile(items, path, OpenFlags::CreateWrite);
    if (cause != 0) return false;
    const int32_t zero = 0;
    return items.Write(&zero, sizeof zero) && items.Flush() && ok;
}
