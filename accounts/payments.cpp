#include "accounts/payments.h"

#include "platform/file.h"
#include "store/localset.h"
#include "store/optimize.h"

void ResetPaymentFile() {
    CFile file;
    if (LocalSet.OpenFile(file, LocalSet.GetFileName("Payments"), OpenFlags::ReadWrite) == 0) {
        const CPaymentHeader empty{kPaymentHeaderMark, 0};
        file.Write(&empty, sizeof empty);
        file.Flush();
        file.Close();
    }
    COptPay::Lower(0);
    COptSales::Lower(0);
}
