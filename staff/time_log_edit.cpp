/*
 * Lets the user change the start, end and two rates of one punch. The caller fills the public
 * fields before DoModal; OnInitDialog copies them into the controls, and OnOK copies them back
 * once the times pass its check. Nothing is stored here: after IDOK the caller takes the joined
 * times from PunchIn and PunchOut and saves them itself.
 */
#include "staff/time_log_edit.h"

#include "platform/msgbox.h"
#include "resources/time_card.h"
#include "store/timecard.h"
#include "terms/numbers.h"

CTimeLogEdit::CTimeLogEdit(CWnd* parent)
    : CDialog(IDD_TIME_LOG_EDIT, parent), InDate(CDateTime::Now()), OutDate(CDateTime::Now()) {}

CDateTime CTimeLogEdit::Combine(const CDateTime& date, const CDateTime& time) {
    CDateTime::Parts d, t;
    // A date of 3 May 09:20 with a time of 4 June 17:45:30 gives 3 May 17:45:00.
    if (!date.GetParts(d) || !time.GetParts(t)) return CDateTime::Invalid();
    return CDateTime::FromParts(d.Year, d.Month, d.Day, t.Hour, t.Minute, 0);
}

BOOL CTimeLogEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    InDatePicker.SubclassDlgItem(IDC_TL_IN_DATE, this);
    OutDatePicker.SubclassDlgItem(IDC_TL_OUT_DATE, this);
    InTimePicker.SubclassDlgItem(IDC_TL_IN_TIME, this);
    OutTimePicker.SubclassDlgItem(IDC_TL_OUT_TIME, this);
    InTimePicker.SetFormat("HH:mm");
    OutTimePicker.SetFormat("HH:mm");
    InDatePicker.SetTime(InDate);
    OutDatePicker.SetTime(OutDate);
    InTimePicker.SetTime(InTime);
    OutTimePicker.SetTime(OutTime);
    SetDlgItemText(IDC_TL_NAME, Name);
    SetDlgItemText(IDC_TL_PAY, FormatNumber(PayRate));
    SetDlgItemText(IDC_TL_OT, FormatNumber(OvertimeRate));
    return TRUE;
}

void CTimeLogEdit::OnOK() {
    CDateTime inDate, outDate, inTime, outTime;
    // Read into locals first, so that a refused entry leaves the public fields as they were.
    InDatePicker.GetTime(inDate);
    OutDatePicker.GetTime(outDate);
    InTimePicker.GetTime(inTime);
    OutTimePicker.GetTime(outTime);
    const CDateTime in = Combine(inDate, inTime), out = Combine(outDate, outTime);
    // A punch that ends before it starts would pay negative hours.
    if (in.IsValid() && out.IsValid() && WallSeconds(out) < WallSeconds(in)) {
        AfxMessageBox("The out time is before the in time.");
        // Leaving without CDialog::OnOK keeps the dialog open for another try.
        return;
    }
    InDate = inDate;
    OutDate = outDate;
    InTime = inTime;
    OutTime = outTime;
    PayRate = ParseNumber(GetDlgItemText(IDC_TL_PAY));
    OvertimeRate = ParseNumber(GetDlgItemText(IDC_TL_OT));
    CDialog::OnOK();
}
