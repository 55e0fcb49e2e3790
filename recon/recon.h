#pragma once
// "Daily Reconciliation" and "Z-Out": the count of a cash drawer against the payments it
// recorded, and the drawer report built from both. In Z-out mode the period runs from this
// register's last Z-out to now and OK closes it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/controls.h"
#include "platform/datetime.h"
#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/zout.h"

constexpr int kReconPayTypes = 21;
// Departments, categories and cashiers are kept by their 1-byte ids, 255 included.
constexpr int kReconIds = 256;

// The four tender groups of the recorded payments.
struct CTenderGroups {
    double Cash = 0;         // pay types 1, 15 and 16
    double CreditCards = 0;  // 4, 6, 7, 8, 9 and 11
    double Checks = 0;       // 10
    double FoodStamps = 0;   // 12
    double Total() const { return Cash + CreditCards + Checks + FoodStamps; }
};
CTenderGroups GroupRecorded(const double (&recorded)[kReconPayTypes]);

// The recorded payments of one drawer from from to to, by pay type; gift cards (13) are not
// recorded. Both ends are included, to unless toIncluded is false (a Z-out's period: its end
// second is the next period's).
void SumPaymentsByType(CDateTime from, CDateTime to, uint8_t drawer, double (&totals)[kReconPayTypes],
                       bool toIncluded = true);

// The drawer start after a cash deposit: what was counted less the deposit, or, with nothing
// counted, the start and the recorded cash less the deposit.
double DrawerStartAfterDeposit(double start, double countedCash, double recordedCash, double deposit);
// The warning a deposit larger than the drawer's cash deserves; empty when none.
std::string DepositWarning(double start, double countedCash, double recordedCash, double deposit);

// A window's amount text read back; the shown figures carry leading blanks.
double ReconAmount(const std::string& text);

// The saved form of a drawer report: no runs of blanks and no blank beside a tab.
std::string SqueezeReport(std::string text);
// "Reports %s.txt" of the day's short date, its slashes made dashes.
std::string SavedReportName(CDateTime day);

// Where a stored Z-out's totals are deposited: DepositZOutTotals, unless a test puts its own
// (null puts it back). The pay types returned could not be deposited.
using ZOutDepositor = std::vector<int> (*)(uint32_t zoutNumber);
void SetZOutDepositor(ZOutDepositor depositor);

// What a Z-out stopped part way (a power cut, a crash, a kill) left undone, done once: this
// register's period closed when its Z-out is stored, and every stored Z-out's deposits still
// owed made (the pay types that cannot be deposited are told). At start and before a Z-out.
void CompleteStoppedZOuts();

class CRecon : public CDialog {
public:
    // The drawer is this register's.
    explicit CRecon(CWnd* parent = nullptr);

    // The sales section of the drawer report for from to to, with the report options Head
    // holds; leaves the period's sales figures in the object. In Z-out mode, here and in the
    // scans below, to is the Z-out's time and is left to the next period.
    std::string BuildReport(CDateTime from, CDateTime to);
    // The body of BuildReport: scans the payments and, from firstSale on, the sales of the
    // record's drawer and period, and writes the figures into the record too.
    std::string BuildSales(CZOut& record, int32_t firstSale, uint8_t options1, uint8_t options2);
    // The whole drawer report from the window's fields: the heading (no line break at its end)
    // and the body (no tabs).
    void BuildText(std::string& heading, std::string& body);
    // The first sale of the window's period.
    int32_t GetPeriodStart() const;
    void LoadRecorded(CDateTime from, CDateTime to);
    // The window's period: the last Z-out to now (the stored Z-out's, once stored), or the whole
    // day of WindowDate.
    void GetPeriod(CDateTime& from, CDateTime& to) const;

    // The Z-out's record stored with its figures of the period up to now, this register's
    // period closed at once, then its deposits made. The record is what closes the period: a
    // stop after it leaves the close and the deposits to CompleteStoppedZOuts. False, with
    // nothing changed, when the record cannot be stored.
    bool StoreZOut(CDateTime now);
    // The sales figures of the last build into a Z-out record.
    void PutFigures(CZOut& record) const;

    bool ZOutMode = false;
    uint8_t Drawer = 0;
    int32_t ZOutNumber = -1;
    int32_t FirstSale = 0;
    CDateTime WindowDate;
    // Sums of stored amounts, each taken to the cent, in doubles: a float loses cents past
    // 131,072, and a tax report's year passes that. The Z-out record keeps them as floats.
    double RecordedByType[kReconPayTypes] = {};
    float Deposit = 0;

    // The sales figures of the last build.
    double PaymentsTotal = 0;
    double Tax1 = 0, Tax2 = 0, Tax3 = 0;
    double UntaxedSubtotal = 0;
    double Taxable1 = 0, Taxable2 = 0, Taxable3 = 0;
    double GiftCardAmount = 0;
    double StoreCreditAmount = 0;
    double Payouts = 0;
    double CashHandling = 0, OtherHandling = 0;  // kept at 0

    // The amount texts of the window (locale number text).
    std::string RecordedCash, RecordedCards, RecordedChecks, RecordedFood, RecordedTotal;
    std::string CountedCash, CountedCards, CountedChecks, CountedFood, DrawerStartText;
    std::string CoinsTotal, NotesTotal, ActualTotal, ErrorText;
    // The typed count of each denomination row.
    std::string Counts[13];

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDateChange(NMHDR* header, LRESULT* result);
    void OnAmountChange();
    void OnCountLeft(UINT id);
    void OnCashDeposit();
    void OnDrawer();
    void OnEmail();
    void OnSave();
    void Refresh();
    void RefreshPeriod();
    void RecountCash();
    void ZOut();
    void Print();
    // The check boxes into Head's report options, in memory.
    void TakeOptions();

    CListCtrl List;
    CButtonST EmailButton, SaveButton, CancelButton, OkButton;
    DECLARE_MESSAGE_MAP()

private:
    bool Shown() const { return m_hWnd != nullptr; }
    // The recorded payments into the list and the recorded texts.
    void ShowRecorded();
    // The drawer start OK leaves: the start less a cash deposit, when one was taken.
    double NextDrawerStart();
    // The Z-out stored by OK: the printout's period and drawer openings are its own.
    bool ZOutStored = false;
    CZOut StoredZOut;
    // The members into the controls.
    void ShowFields();
    bool Showing = false;
};

// The "Z-Out History" window; lists every stored Z-out at first.
class CZListDlg : public CDialog {
public:
    explicit CZListDlg(CWnd* parent = nullptr);
    CDateTime From;
    CDateTime To;

protected:
    BOOL OnInitDialog() override;
    void OnDateChange(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void BuildReport();

    CListCtrl List;
    DECLARE_MESSAGE_MAP()
};
