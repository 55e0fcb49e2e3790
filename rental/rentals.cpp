/*
 * Empties the rental files by overwriting their counts, leaving the old records in place behind
 * them.
 */
#include "rental/rentals.h"

#include "platform/file.h"
#include "store/localset.h"

bool RentalClearAll() {
    CFile rentals;
    const int rentalsCause = LocalSet.OpenFile(rentals, LocalSet.GetFileName("Rentals"), OpenFlags::ReadWrite);
    // A missing "Rentals" has nothing to empty and counts as done.
    bool ok = rentalsCause == FileCause::NotFound;
    if (rentalsCause == 0) {
        const CRentalHeader empty{0, 1};
        ok = rentals.Write(&empty, sizeof empty);
        rentals.Close();
    }

    CFile items;
    const int32_t zero = 0;
    auto write = [&zero](CFile& file) { return file.SeekToBegin() == 0 && file.Write(&zero, sizeof zero); };
    bool created = false;
    if (LocalSet.OpenOrCreate(items, LocalSet.GetFileName("Rent Items"), OpenFlags::Write, write, &created) != 0)
        return false;
    // A file just created already had its zero written by the callback.
    return (created || write(items)) && ok;
}
