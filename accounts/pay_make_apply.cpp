// The data work of the advanced payment window: its two lists, the binding of unused payments
// to invoices, moving a payment off its invoice and deleting an unused one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "accounts/pay_make.h"
#include "platform/msgbox.h"
#include "reportview/report_frame.h"
#include "store/block_reader.h"
#include "store/customer_queries.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "store/money.h"
#include "store/optimize.h"
#include "store/payment_work.h"
#include "store/payments.h"
#include "store/progress.h"
#include "store/sale_record.h"
#include "tender/payments.h"
#include "terms/datetext.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr double kCent = 0.01;
constexpr double kCounted = 0.009;  // an amount above this counts for its invoice
constexpr int kProgressStep = 256;

std::string InvoiceNumberText(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%05u", static_cast<unsigned>(n));
    return text;
}

void ClearShares(CPaymentRecord& p) {
    p.Tax1 = p.Tax2 = p.Tax3 = p.UntaxedSubtotal = p.Taxable1 = p.Taxable2 = p.Taxable3 = 0;
}

double SumOf(const std::vector<CCountedPayment>& counted) {
    double sum = 0;
    for (const CCountedPayment& c : counted) sum += RoundCents(c.Amount);
    return sum;
}

bool IsUnusedOf(const CPaymentRecord& p, int32_t n, uint16_t customer) {
    return p.PaymentNumber == n && p.Applied == 0 && p.InvoiceNumber == -1 && p.CustomerId == customer &&
           p.PayType < kFirstInvalidPayType;
}

enum class CBindStep { Done, Skipped, Changed };

// One invoice of an apply, inside one hold: the payment and the invoice are read again, the
// invoice's balance is its total less its counting payments in the file, and the payment is
// bound whole or split. rest: what the payment still holds afterwards. The payment's records
// and the invoice are written as one piece of work (store/payment_work.h), which a stop leaves
// to be finished at the next start or the next apply.
CBindStep BindToInvoice(int32_t number, uint16_t customer, int32_t invoice, CSaleRecord& sale, double& rest,
                        bool& read, std::string& notice) {
    read = false;
    CInvoicePaymentsHold hold;
    if (!hold.Take(notice)) return CBindStep::Skipped;
    CPaymentRecord p;
    if (!hold.Payments.Read(number, p) || !IsUnusedOf(p, number, customer)) return CBindStep::Changed;
    rest = p.Amount;
    if (!sale.ReadItemsAt(hold.Invoices, hold.InvoiceCount, invoice) || sale.InvoiceNumber != invoice) return CBindStep::Skipped;
    read = true;
    std::vector<CCountedPayment> counted = ReadCountedPayments(hold.Payments, invoice);
    const double owed = RoundCents(sale.Total) - SumOf(counted);
    // Paid already (by another register, or by a payment before this one): nothing to bind.
    if (owed < kCent) return CBindStep::Skipped;

    CPaymentWork work;
    work.Invoice = invoice;
    work.Payment = number;
    work.Before = p;
    const double r = p.Amount;
    if (r - owed < kCent) {
        p.InvoiceNumber = invoice;
        p.Applied = 1;
        ShareSaleFigures(sale, SumOf(counted), r, p);
        work.After = p;
        if (!hold.Begin(work)) return CBindStep::Skipped;
        if (!hold.Payments.Write(number, p) || !hold.Payments.Flush()) return CBindStep::Skipped;
        counted.push_back({number, p.PayType, p.Amount});
        rest = 0;
    } else {
        // The part that pays the invoice keeps the tender's card charge and comment, so that a
        // later deletion of either part reverses only its own amount.
        CPaymentRecord q;
        q.CustomerId = p.CustomerId;
        q.Cashier = p.Cashier;
        q.Staff = p.Staff;
        q.PayType = p.PayType;
        q.Register = p.Register;
        q.Flags = p.Flags;
        q.Date = p.Date;
        q.CardTransaction = p.CardTransaction;
        std::memcpy(q.Comment, p.Comment, sizeof q.Comment);
        if (p.CardTransaction != 0) {
            p.Flags |= kPaymentSplitCharge;
            q.Flags |= kPaymentSplitCharge;
        }
        q.InvoiceNumber = invoice;
        q.Amount = static_cast<float>(owed);
        q.Applied = 1;
        ShareSaleFigures(sale, SumOf(counted), owed, q);
        const int32_t n = hold.Payments.Count();
        q.PaymentNumber = n;
        p.Amount = static_cast<float>(RoundCents(r - owed));
        ClearShares(p);
        work.After = p;
        work.Part = n;
        work.PartRecord = q;
        if (!hold.Begin(work)) return CBindStep::Skipped;
        // The count first: until the part itself is on the disk the file's length keeps the
        // count where it was.
        hold.Payments.Header.Count = n + 1;
        if (!hold.Payments.WriteHeader() || !hold.Payments.Write(n, q) || !hold.Payments.Write(number, p) ||
            !hold.Payments.Flush())
            return CBindStep::Skipped;
        counted.push_back({n, q.PayType, q.Amount});
        rest = p.Amount;
    }
    RelinkSale(sale, counted);
    // A sale not stored now is relinked when the work is finished.
    if (sale.StoreInFile(hold.Invoices) >= 0) hold.End();
    return CBindStep::Done;
}

}  // namespace

CPayMakeLists ReadPayMakeLists(uint16_t customer, bool showAll, unsigned lists, CProgress* progress) {
    CPayMakeLists result;
    struct CListed {
        int32_t Number;
        CPayMakeInvoiceRow Row;
        std::vector<CPayMakeInvoiceRow> Payments;  // file order
    };
    std::vector<CListed> listed;
    if (lists & kPayMakeInvoiceList) {
        CFile invoices;
        int32_t count = 0;
        if (CSaleRecord::OpenInvoices(invoices, count, OpenFlags::ReadShared) == 0) {
            if (progress) progress->Start(count, 0, "Building Invoice List");
            auto sale = std::make_unique<CSaleRecord>();
            CBlockReader reader(invoices);
            for (int32_t n = 0; n < count; ++n) {
                if (progress && n % kProgressStep == 0) progress->SetPos(n, 0);
                const uint8_t* header = reader.At(kInvoicesFile.Offset(n), kSaleHeaderSize);
                if (!header) break;
                std::memcpy(static_cast<void*>(sale.get()), header, kSaleHeaderSize);
                if (sale->Customer != customer || (!showAll && (sale->Paid || sale->Open))) continue;
                CPayMakeInvoiceRow row{};
                row[1] = InvoiceNumberText(n);  // an invoice's number is its record number
                row[2] = FormatNumber(sale->Total);
                row[3] = FormatNumber(sale->Balance);
                row[5] = PayTypeName(sale->PayType < kFirstInvalidPayType ? sale->PayType : uint8_t{0});
                row[6] = FormatDateTime(sale->SaleTime, 0);
                row[7] = std::string(sale->PONumber, strnlen(sale->PONumber, sizeof sale->PONumber));
                listed.push_back({n, row, {}});
            }
        }
    }
    // One read of the payments serves both lists.
    int32_t highest = -1;
    for (const CListed& l : listed) highest = std::max(highest, l.Number);
    std::vector<int32_t> listedAt(static_cast<size_t>(highest + 1), -1);
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].Number >= 0) listedAt[static_cast<size_t>(listed[i].Number)] = static_cast<int32_t>(i);
    const int32_t from = (lists & kPayMakeUnusedList) ? PaymentsOptimizePoint() : 0;
    std::vector<CPayMakeUnusedRow> unused;
    if (!listed.empty() || (lists & kPayMakeUnusedList)) {
        CPaymentFile file;
        if (file.Open(OpenFlags::ReadShared) == 0) {
            const int32_t count = file.Count();
            const int32_t start = listed.empty() ? std::min(from, count) : 0;
            if (progress && (lists & kPayMakeUnusedList)) progress->Start(count - start, 0, "Building Payment List");
            CPaymentRecord p;
            for (int32_t n = start; n < count && file.Read(n, p); ++n) {
                if (progress && n % kProgressStep == 0) progress->SetPos(n - start, 0);
                const uint8_t payType = p.PayType < kFirstInvalidPayType ? p.PayType : uint8_t{0};
                const int32_t k = p.InvoiceNumber;
                if (p.Applied == 1 && p.Amount != 0 && k >= 0 && k <= highest && listedAt[static_cast<size_t>(k)] >= 0) {
                    CPayMakeInvoiceRow row{};
                    row[2] = FormatNumber(-p.Amount);
                    row[3] = "  " + TermTable.Term(13);
                    row[5] = PayTypeName(payType);
                    row[6] = FormatDateTime(p.Date, 0);
                    row[kPayMakeIdColumn] = std::to_string(n);
                    listed[static_cast<size_t>(listedAt[static_cast<size_t>(k)])].Payments.push_back(row);
                }
                if ((lists & kPayMakeUnusedList) && n >= from && p.Applied == 0 && p.CustomerId == customer)
                    unused.push_back({"", FormatNumber(p.Amount), PayTypeName(payType), FormatDateTime(p.Date, 0), std::to_string(n)});
            }
        }
    }
    for (auto l = listed.rbegin(); l != listed.rend(); ++l) {
        result.Invoices.push_back(l->Row);
        result.Invoices.insert(result.Invoices.end(), l->Payments.rbegin(), l->Payments.rend());
    }
    result.Unused.assign(unused.rbegin(), unused.rend());
    return result;
}

CApplyResult ApplyPayments(uint16_t customer, const std::vector<int32_t>& payments, const std::vector<int32_t>& invoices) {
    CApplyResult result;
    auto sale = std::make_unique<CSaleRecord>();
    std::string notice;
    for (int32_t number : payments) {
        double rest = 0;
        for (int32_t invoice : invoices) {
            bool read = false;
            const CBindStep step = BindToInvoice(number, customer, invoice, *sale, rest, read, notice);
            ShowSaleStoreNotice();
            if (!notice.empty()) {
                AfxMessageBox(notice);
                notice.clear();
            }
            if (read) result.LastInvoice = invoice;
            if (step == CBindStep::Changed) {
                result.PaymentChanged = true;
                break;
            }
            if (step == CBindStep::Done) result.AnyBound = true;
            if (step == CBindStep::Done && std::fabs(rest) <= kCounted) break;
        }
    }
    return result;
}

CPaymentMove MovePaymentToUnused(int32_t number, int32_t invoice) {
    bool moved = false;
    std::string notice;
    {
        CInvoicePaymentsHold hold;
        auto sale = std::make_unique<CSaleRecord>();
        if (!hold.Take(notice) || !sale->ReadItemsAt(hold.Invoices, hold.InvoiceCount, invoice)) {
            ShowSaleStoreNotice();
            if (!notice.empty()) AfxMessageBox(notice);
            return CPaymentMove::InvoiceHeld;
        }
        CPaymentRecord p;
        // Moved or deleted meanwhile on another register: it is left as it is now.
        if (!hold.Payments.Read(number, p) || p.PaymentNumber != number || p.InvoiceNumber != invoice) return CPaymentMove::Changed;
        CPaymentWork work;
        work.Invoice = invoice;
        work.Payment = number;
        work.Before = p;
        p.Applied = 0;
        p.InvoiceNumber = -1;
        p.CustomerId = sale->Customer;
        work.After = p;
        if (!hold.Begin(work) || !hold.Payments.Write(number, p) || !hold.Payments.Flush()) return CPaymentMove::InvoiceHeld;
        RelinkSale(*sale, ReadCountedPayments(hold.Payments, invoice));
        // A sale not stored now is relinked when the work is finished.
        if (sale->StoreInFile(hold.Invoices) >= 0) hold.End();
        moved = true;
    }
    ShowSaleStoreNotice();
    if (!notice.empty()) AfxMessageBox(notice);
    if (moved) COptPay::Lower(number);
    return CPaymentMove::Moved;
}

bool DeleteUnusedPayment(int32_t number, uint16_t customer) {
    // A split a stop left half done would have the payment show its whole amount.
    FinishStoppedPaymentWork();
    CPayment payment;
    if (!payment.Delete(number, [&](const CPaymentRecord& p) { return IsUnusedOf(p, number, customer); })) return false;
    CustomerAddToBalance(payment.CustomerId, payment.Amount);
    return true;
}

CReportFields PayMakeReport(const CCustomer& customer, const std::vector<CPayMakeInvoiceRow>& invoices,
                            const std::vector<CPayMakeUnusedRow>& unused, const CDateTime& now) {
    CReportFields report;
    report.Title = "\n\nInvoices and Payments\n\n" + CustomerAddressBlock(customer.Id) + "\nBalance:  " +
                   FormatNumber(customer.Balance) + FormatDateTime(now, 2) + "\n\n";
    report.Header = "Record#\tTotal\tBalance\tDiscount\tPay Type\tDate\n";
    for (const CPayMakeInvoiceRow& row : invoices)
        report.Body += row[1] + "\t" + row[2] + "\t" + row[3] + "\t" + row[4] + "\t" + row[5] + "\t" + row[6] + "\n";
    if (!unused.empty()) {
        report.Body += "\n\nUnapplied Payments\n\nPay Type\tTotal\tDate\n__\t__\t__\n";
        for (const CPayMakeUnusedRow& row : unused) report.Body += row[2] + "\t" + row[1] + "\t" + row[3] + "\n";
    }
    const uint8_t widths[kReportColumns] = {8, 10, 10, 10, 20, 10, 10, 10, 10, 10};
    const uint8_t aligns[kReportColumns] = {0, 2, 2, 2, 0, 0, 0, 0, 2, 2};
    std::copy(std::begin(widths), std::end(widths), report.Widths);
    std::copy(std::begin(aligns), std::end(aligns), report.Aligns);
    return report;
}
