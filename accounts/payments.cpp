#include "accounts/payments.h"

#include <cstring>

#include "platform/file.h"
#include "store/localset.h"

namespace {

// The optimize point records ("COptSales", "COptPay"): 28 bytes, the point a signed 32-bit
// number at offset 8. Lowering never creates a missing file.
constexpr uint32_t kPointRecordSize = 28;
constexpr uint32_t kPointOffset = 8;

void LowerOptimizePoint(const char* name, int32_t n) {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName(name), OpenFlags::ReadWrite) != 0) return;
    uint8_t record[kPointRecordSize];
    if (file.Read(record, sizeof record) != sizeof record) return;
    int32_t point = 0;
    std::memcpy(&point, record + kPointOffset, sizeof point);
    if (n >= point) return;
    std::memcpy(record + kPointOffset, &n, sizeof n);
    file.SeekToBegin();
    file.Write(record, sizeof record);
    file.Flush();
}

}  // namespace

void ResetPaymentFile() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Payments"), OpenFlags::ReadWrite) == 0) {
        const CPaymentHeader empty{kPaymentHeaderMark, 0};
        file.Write(&empty, sizeof empty);
        file.Flush();
        file.Close();
    }
    LowerOptimizePoint("COptPay", 0);
    LowerOptimizePoint("COptSales", 0);
}
