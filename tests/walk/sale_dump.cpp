// Prints the sales stored in a program folder's data folder, one block a sale with its
// payments, then the gift cards, for the walk through the real program: it reads the files the
// program left, as another register would.
//     walk_sale_dump <program folder>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/payments.h"
#include "store/sale_record.h"
#include "tender/giftcards.h"

namespace {

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: walk_sale_dump <program folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') folder += '/';
    SetFieldText(LocalSet.DataFolder, folder + "tlr/");
    int32_t count = -1;
    ReadInvoiceCount(count);
    if (count < 0) {
        std::fprintf(stderr, "no invoice count in %stlr/\n", folder.c_str());
        return 1;
    }
    std::printf("invoices %d\n", count);
    auto sale = std::make_unique<CSaleRecord>();
    for (int32_t n = 0; n < count; ++n) {
        if (!sale->ReadInvoice(n)) {
            std::printf("invoice %d unreadable\n", n);
            continue;
        }
        std::printf("invoice %d open %d paid %d register %d total %.2f balance %.2f tendered %.2f change %.2f\n", n,
                    sale->Open, sale->Paid, sale->Register, sale->Total, sale->Balance, sale->SlotTendered[0],
                    sale->SlotChange[0]);
        for (const CSaleItem& item : sale->Items) {
            if (item.ItemNumber[0] == 0) continue;
            std::printf("item %s|%s|%.3f|%.2f|%.2f|%d\n", Text(item.ItemNumber, sizeof item.ItemNumber).c_str(),
                        Text(item.Description, sizeof item.Description).c_str(), item.Qty, item.Price, item.Amount,
                        item.Kind);
        }
        // The payments bound to the sale, slot by slot, with their stored records.
        for (int slot = 0; slot < sale->PaymentCount && slot < 6; ++slot) {
            CPaymentRecord payment{};
            bool stored = false;
            {
                CPaymentFile file;
                stored = file.Open(OpenFlags::ReadShared) == 0 && file.Read(sale->SlotPayment[slot], payment);
            }
            std::printf("payment %d|%.2f|%.2f|%d|%.2f|%s\n", sale->SlotPayType[slot], sale->SlotTendered[slot],
                        sale->SlotChange[slot], stored ? payment.PayType : -1, stored ? payment.Amount : 0.0f,
                        stored ? Text(payment.Comment, sizeof payment.Comment).c_str() : "");
        }
    }
    std::vector<CGiftCard> cards;
    if (ReadGiftCards(cards))
        for (const CGiftCard& card : cards)
            std::printf("giftcard %u|%s|%d|%.2f|%.2f\n", card.Id, Text(card.Number, sizeof card.Number).c_str(),
                        card.Invoice, card.Price, card.Balance);
    return 0;
}
