/*
 * Offers the store's seven quick rental lengths as radio buttons and hands the chosen index back
 * in Choice. The button ids must run on from IDC_RENT_LENGTH1 in the order of the lengths, because
 * index and id are converted by adding and subtracting.
 */
#include "rental/rent_length.h"

#include <string>

#include "resources/product_edit.h"
#include "store/head.h"
#include "terms/datetext.h"

namespace {

constexpr int kLengths = 7;
constexpr int kTimeWithoutSeconds = 3;

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Leaves out a zero part: 1 day and 30 minutes give "1 Day 30 Minutes", 0 and 30 give "30
// Minutes".
std::string RentLengthText(int n) {
    if (n < 0 || n >= kLengths) return "";
    const int days = Head.RentDays[n], minutes = Head.RentMinutes[n];
    std::string text;
    if (days != 0) text = Counted(days, "Day", "Days");
    if (minutes != 0) text += (text.empty() ? "" : " ") + Counted(minutes, "Minute", "Minutes");
    return text.empty() ? "0 Days" : text;
}

CRentLen::CRentLen(CWnd* parent) : CDialog(IDD_RENT_LENGTH, parent) {}

BOOL CRentLen::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < kLengths; ++i) SetDlgItemText(IDC_RENT_LENGTH1 + i, RentLengthText(i));
    SetDlgItemText(IDC_RENT_RETURN_TIME, "Return time: " + FormatDateTime(Head.RentReturnTime, kTimeWithoutSeconds));
    if (Choice >= 0 && Choice < kLengths)
        CheckRadioButton(IDC_RENT_LENGTH1, IDC_RENT_LENGTH1 + kLengths - 1, IDC_RENT_LENGTH1 + Choice);
    return TRUE;
}

void CRentLen::OnOK() {
    const int checked = GetCheckedRadioButton(IDC_RENT_LENGTH1, IDC_RENT_LENGTH1 + kLengths - 1);
    // With no button checked, Choice keeps the caller's value.
    if (checked != 0) Choice = checked - IDC_RENT_LENGTH1;
    CDialog::OnOK();
}
