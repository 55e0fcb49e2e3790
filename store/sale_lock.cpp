// The per-invoice locks of the registers that share one data folder: byte n of "Invs.lck" in
// the data folder stands for invoice n. The records themselves carry no lock, so a register
// that dies leaves nothing behind: the kernel lets its locks go with the process.
#include <mutex>

#include "platform/locks.h"
#include "store/localset.h"
#include "store/sale_record.h"

namespace {

constexpr const char* kSaleLockFile = "Invs.lck";

std::mutex saleLockMutex;
CRecordLocks saleLocks;
int32_t heldInvoice = -1;

// The lock file of the data folder in use; a register moved to another folder starts afresh.
bool UseLockFile() {
    const std::string path = LocalSet.GetDataFolder() + kSaleLockFile;
    if (saleLocks.IsOpen() && saleLocks.Path() == path) return true;
    heldInvoice = -1;
    return saleLocks.Open(path);
}

void Release() {
    if (heldInvoice >= 0) saleLocks.Release(heldInvoice);
    heldInvoice = -1;
}

// Takes invoice n in place of the one held; the old one stays held when n is not free.
bool Take(int32_t n) {
    if (n < 0) return false;
    if (!UseLockFile()) return false;
    if (heldInvoice == n) return true;
    if (!saleLocks.Take(n)) return false;
    const int32_t old = heldInvoice;
    heldInvoice = n;
    if (old >= 0) saleLocks.Release(old);
    return true;
}

}  // namespace

bool CSaleRecord::TryLock() const {
    std::lock_guard lock(saleLockMutex);
    // Without a lock file nobody can be kept apart: the register works on as if alone.
    if (!UseLockFile()) return true;
    return Take(InvoiceNumber);
}

bool CSaleRecord::IsLockedElsewhere() const {
    std::lock_guard lock(saleLockMutex);
    if (InvoiceNumber < 0 || !UseLockFile()) return false;
    if (heldInvoice == InvoiceNumber) return false;
    return saleLocks.HeldElsewhere(InvoiceNumber);
}

void LockCurrentSale(int32_t n) {
    std::lock_guard lock(saleLockMutex);
    if (!UseLockFile()) return;
    if (heldInvoice == n) return;
    Release();
    Take(n);
}

void ReleaseSaleLock() {
    std::lock_guard lock(saleLockMutex);
    Release();
}
