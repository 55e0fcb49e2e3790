/*
 * Runs the two windows of a rental line: one ends with a result code for rent, sale or cancel, the
 * other edits the start and return. Each moment is split over a date and a time control, which
 * OnOK joins again with JoinDateAndTime.
 */
#include "rental/rent_windows.h"

#include <cmath>

#include "resources/rent_windows.h"

BEGIN_MESSAGE_MAP(CRentChoose, CDialog)
    ON_BN_CLICKED(IDC_RC_RENT, OnRent)
    ON_BN_CLICKED(IDC_RC_SALE, OnSale)
END_MESSAGE_MAP()

CRentChoose::CRentChoose(CWnd* parent) : CDialog(IDD_RENT_CHOOSE, parent) {}

BOOL CRentChoose::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_RC_DESCRIPTION, Description);
    return TRUE;
}

// Cancel's usual result would read as "sale": the caller tells the three apart by these.
void CRentChoose::OnCancel() { EndDialog(kRentChooseCancelled); }
void CRentChoose::OnRent() { EndDialog(kRentChooseRent); }
void CRentChoose::OnSale() { EndDialog(kRentChooseSale); }

CDateTime JoinDateAndTime(const CDateTime& date, const CDateTime& time) {
    if (!date.IsValid() || !time.IsValid()) return CDateTime::Invalid();
    const double day = std::floor(date.Value);
    // The whole part of Value is the day and the fraction the time: 45000.75 joined with 45123.25
    // gives 45000.25.
    return CDateTime{day + (time.Value - std::floor(time.Value)), CDateTime::valid};
}

CRentAsk::CRentAsk(CWnd* parent) : CDialog(IDD_RENT_ASK, parent) {}

BOOL CRentAsk::OnInitDialog() {
    CDialog::OnInitDialog();
    FromDate.SubclassDlgItem(IDC_RA_FROM_DATE, this);
    FromTime.SubclassDlgItem(IDC_RA_FROM_TIME, this);
    ToDate.SubclassDlgItem(IDC_RA_TO_DATE, this);
    ToTime.SubclassDlgItem(IDC_RA_TO_TIME, this);
    const CDateTime now = CDateTime::Now();
    const CDateTime from = From.IsValid() ? From : now;
    // Without a preset return, the window opens with the return equal to the start.
    const CDateTime to = To.IsValid() ? To : from;
    FromDate.SetTime(from);
    FromTime.SetTime(from);
    ToDate.SetTime(to);
    ToTime.SetTime(to);
    return TRUE;
}

void CRentAsk::OnOK() {
    CDateTime date, time;
    FromDate.GetTime(date);
    FromTime.GetTime(time);
    From = JoinDateAndTime(date, time);
    ToDate.GetTime(date);
    ToTime.GetTime(time);
    To = JoinDateAndTime(date, time);
    // Counts parts of a day too: noon to midnight a day and a half later is 1.5.
    LengthDays = From.IsValid() && To.IsValid() ? To.Value - From.Value : 0;
    CDialog::OnOK();
}
