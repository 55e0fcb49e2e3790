/*
 * Moves the exchange settings between the stored records and their window, and enters this store
 * in the register on the server. LoadMultiSettings gathers the values from WebGenSettings and
 * Head, each under its own mutex; the window shows them, ReadControls collects them again and
 * SaveMultiSettings checks all numbers before it stores any. Registering saves first, because it
 * takes the store's number and name from Head. The register is then downloaded, extended, uploaded
 * and read back while a folder on the server marks the store's turn.
 */
#include "remote/settings_multi.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/file.h"
#include "platform/combobox.h"
#include "platform/ftp.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "remote/keyvalue.h"
#include "remote/paths.h"
#include "remote/schedule.h"
#include "remote/transfers.h"
#include "resources/icons.h"
#include "resources/store_select.h"
#include "store/head.h"
#include "store/localset.h"
#include "terms/termtable.h"
#include "web/mail_config.h"
#include "web/webgen.h"

namespace {

constexpr size_t kFieldMax = 127;
constexpr size_t kNameMax = 23;
constexpr size_t kAddressMax = 49;
constexpr int kMinimumInterval = 15;
constexpr int kRegisterTries = 3;

// The one holder of the two callbacks, made at first use. Either may be empty until
// SetScheduleRearm fills it, so the callers below test before they call.
CScheduleRearm& Rearm() {
    static CScheduleRearm rearm;
    return rearm;
}

void RearmEmailReports() {
    if (Rearm().EmailReports) Rearm().EmailReports();
}

void RearmExchangeJobs() {
    if (Rearm().ExchangeJobs) Rearm().ExchangeJobs();
}

std::string Cut(const std::string& text, size_t max) { return text.substr(0, max); }

// Anything below 15, and text without a number, becomes 15: "" and "5" both give 15, "90" stays
// 90. The cast to 16 bits relies on IntervalTooLong having refused larger numbers first.
uint16_t Interval(const std::string& text) {
    return static_cast<uint16_t>(std::max<long>(LeadingInteger(text), kMinimumInterval));
}

// 65535 is the largest value of the 16-bit interval fields; a larger one would wrap, 65536 to 0.
bool IntervalTooLong(const std::string& text) { return LeadingInteger(text) > 65535; }

// A name of the store register holds no comma and no line break: either would move every
// later name of the list.
std::string RegisterName(const std::string& name) {
    std::string clean;
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, as in accented letters, do not count as negative
        // and turn into blanks. "A,B\r\nC" becomes "A B C".
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\r' && i + 1 < name.size() && name[i + 1] == '\n') ++i;
        clean += c == ',' || c < 0x20 || c == 0x7F ? ' ' : name[i];
    }
    return clean;
}

// Joining ",1," and ",2," gives ",1,,2,", which becomes ",1,2,". The search resumes at the same
// place after each erase, so a longer run of commas also shrinks to one.
void CollapseCommas(std::string& list) {
    for (size_t at = list.find(",,"); at != std::string::npos; at = list.find(",,", at)) list.erase(at, 1);
}

// False only when the local copy cannot be opened. A missing line leaves its list empty and still
// counts as read.
bool ReadRegister(std::string& numbers, std::string& names) {
    numbers.clear();
    names.clear();
    CFile file;
    if (LocalSet.OpenFile(file, RegisterFileLocal(), OpenFlags::ReadShared) != 0) return false;
    (void)FindKeyValue(file, "names", names);
    (void)FindKeyValue(file, "numbers", numbers);
    return true;
}

bool WriteRegister(const std::string& numbers, const std::string& names) {
    CFile file;
    if (LocalSet.OpenFile(file, RegisterFileLocal(), OpenFlags::CreateWrite) != 0) return false;
    // Both lines need their line end, the last one too: FindKeyValue does not accept a line that
    // is cut off before it.
    const std::string text = "numbers " + numbers + "\r\nnames " + names + "\r\n";
    return file.Write(text.data(), static_cast<UINT>(text.size()));
}

// The commas on both sides make a search exact: ",1," is not found in ",11,21,".
std::string Member(uint8_t store) { return "," + std::to_string(store) + ","; }

// Stores registering at the same moment take turns: the register is downloaded, extended and
// uploaded whole, so the second upload would otherwise drop the first store. A turn is a folder
// beside the register, which only one store can make; the others wait until it is gone. One
// that stays (a store that stopped halfway, a server that makes no folders) is taken away after
// a while, and the register's read-back still catches what a second writer would lose.
class CRegisterTurn {
public:
    explicit CRegisterTurn(CFtpConnection& ftp) : Ftp(ftp), Path(RemoteServerPath(kRegisterTurnFolder)) {
        // Up to 40 tries with a pause of 250 ms after each failed one, so about 10 seconds of
        // waiting besides the time the server takes.
        for (int wait = 0; wait < kTurnWaits && !Taken; ++wait) {
            Taken = Ftp.MakeFolder(Path);
            if (!Taken) std::this_thread::sleep_for(kTurnPause);
        }
        // The wait is over and the folder is still there: it is removed and one last try made. If
        // that fails too, the registration goes on without a turn and relies on the read-back.
        if (!Taken) {
            (void)Ftp.RemoveFolder(Path);
            Taken = Ftp.MakeFolder(Path);
        }
    }
    ~CRegisterTurn() {
        // Only a turn that was taken is given back; otherwise this would remove the folder of
        // another store.
        if (Taken) (void)Ftp.RemoveFolder(Path);
    }
    // A copy would remove the folder when it ends, while the first object still counts on its
    // turn.
    CRegisterTurn(const CRegisterTurn&) = delete;
    CRegisterTurn& operator=(const CRegisterTurn&) = delete;

private:
    static constexpr const char* kRegisterTurnFolder = "Register.turn";
    static constexpr int kTurnWaits = 40;
    static constexpr std::chrono::milliseconds kTurnPause{250};

    CFtpConnection& Ftp;
    std::string Path;
    bool Taken = false;
};

}  // namespace

void SetScheduleRearm(CScheduleRearm rearm) { Rearm() = std::move(rearm); }

// Reads the whole number at the start of the text after any blanks and ignores what follows: " 15
// min" gives 15. Empty text, letters and a leading plus sign give 0. A number too large for long
// becomes LONG_MAX or LONG_MIN instead of wrapping, so the range checks of the callers still
// refuse it.
long LeadingInteger(const std::string& text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return 0;
    long long value = 0;
    const auto r = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range) return text[at] == '-' ? LONG_MIN : LONG_MAX;
    if (r.ec != std::errc()) return 0;
    return static_cast<long>(std::clamp<long long>(value, LONG_MIN, LONG_MAX));
}

// Numbers become text because the window edits them as text. The password is left empty in the
// result, and the mail and web locks are not held together.
CMultiSettings LoadMultiSettings() {
    CMultiSettings v;
    (void)WebGenSettings.Load();
    {
        std::lock_guard lock(WebGenMutex());
        v.Server = FieldText(WebGenSettings.FtpServer);
        v.User = FieldText(WebGenSettings.FtpUser);
        v.Port = std::to_string(WebGenSettings.FtpPort);
        v.Passive = WebGenSettings.FtpPassive != 0;
    }
    std::lock_guard lock(HeadMutex);
    v.BaseDirectory = FieldText(Head.RemoteBaseDirectory);
    v.StoreNumber = std::to_string(Head.StoreNumber);
    // The name belongs to the number: StoreNames is indexed by StoreNumber, so another number
    // shows another name.
    v.Name = FieldText(Head.StoreNames[Head.StoreNumber]);
    v.ProductUpdates = Head.AutoProductUpdates != 0;
    v.Inventory = Head.AutoInventoryReport != 0;
    v.TodaysSales = Head.AutoTodaysSales != 0;
    v.SalesSummary = Head.AutoSalesSummary != 0;
    v.ProductUpdatesEvery = std::to_string(Head.ProductUpdateEvery);
    v.InventoryEvery = std::to_string(Head.InventoryEvery);
    v.TodaysSalesEvery = std::to_string(Head.TodaysSalesEvery);
    v.From = Head.ScheduleWindowFrom;
    v.To = Head.ScheduleWindowTo;
    v.SummaryAt = Head.SalesSummaryTime;
    v.EmailAt = Head.EmailReportsTime;
    v.EmailReports = Head.AutoEmailReports != 0;
    v.Hourly = Head.HourlyEmailReports != 0;
    v.Days = Head.ScheduleDays;
    v.Address = FieldText(Head.ReportEmailAddress);
    // Bits 0 to 4 are the five reports and bit 7 the attach box; bits 5 and 6 have no control in
    // this window and are left out.
    v.Reports = Head.EmailReportChoice & 0x9F;
    return v;
}

// Stores the web settings first and the head second, each in its own locked or guarded step. Any
// result but Saved comes from the checks at the top, before anything has changed. Text that is too
// long is cut, not refused. The results of the storing calls themselves are not reported.
MultiSaveResult SaveMultiSettings(const CMultiSettings& v, CDateTime now) {
    // A value its field cannot hold is refused before anything is stored, so that it never
    // lands as its low byte or bits (store 300 over store 44's name).
    const long store = LeadingInteger(v.StoreNumber);
    if (store < 0 || store > 255) return MultiSaveResult::BadStoreNumber;
    // Text without a number reads as 0, so an empty port is refused here, while an empty store
    // number passes as store 0.
    const long port = LeadingInteger(v.Port);
    if (port < 1 || port > 65535) return MultiSaveResult::BadPort;
    for (const std::string* every : {&v.ProductUpdatesEvery, &v.InventoryEvery, &v.TodaysSalesEvery})
        if (IntervalTooLong(*every)) return MultiSaveResult::BadInterval;

    {
        std::lock_guard lock(WebGenMutex());
        (void)WebGenSettings.Load();
        SetFieldText(WebGenSettings.FtpServer, Cut(v.Server, kFieldMax));
        SetFieldText(WebGenSettings.FtpUser, Cut(v.User, kFieldMax));
        WebGenSettings.FtpPort = static_cast<int32_t>(port);
        WebGenSettings.FtpPassive = v.Passive ? 1 : 0;
        (void)WebGenSettings.Save();
        // The stored password never comes back to the window: an empty box keeps it.
        if (!v.Password.empty()) (void)WebGenSettings.SetFtpPassword(Cut(v.Password, kFieldMax));
    }
    (void)ChangeHead([&](CHead& head) {
        SetFieldText(head.RemoteBaseDirectory, Cut(v.BaseDirectory, kFieldMax));
        head.ProductUpdateEvery = Interval(v.ProductUpdatesEvery);
        head.InventoryEvery = Interval(v.InventoryEvery);
        head.TodaysSalesEvery = Interval(v.TodaysSalesEvery);
        head.StoreNumber = static_cast<uint8_t>(store);
        SetFieldText(head.StoreNames[store], Cut(v.Name, kNameMax));
        head.AutoProductUpdates = v.ProductUpdates ? 1 : 0;
        head.AutoInventoryReport = v.Inventory ? 1 : 0;
        head.AutoTodaysSales = v.TodaysSales ? 1 : 0;
        head.AutoSalesSummary = v.SalesSummary ? 1 : 0;
        // The window shows hours and minutes: compare them on one day.
        head.ScheduleWindowFrom = OnDayAt(now, v.From);
        head.ScheduleWindowTo = OnDayAt(now, v.To);
        head.SalesSummaryTime = OnDayAt(now, v.SummaryAt);
        // Both bounds now carry the date of now, so the swap goes by clock time: a window from
        // 22:00 to 06:00 is stored as 06:00 to 22:00.
        UpdateReportSchedule(head, now);
        head.ScheduleDays = v.Days & 0x7F;
        SetFieldText(head.ReportEmailAddress, Cut(v.Address, kAddressMax));
        // Keeps the two bits this window does not show: a stored 0x65 with a choice of 0x82 gives
        // 0x60 | 0x82 = 0xE2.
        head.EmailReportChoice = static_cast<uint8_t>((head.EmailReportChoice & 0x60) | (v.Reports & 0x9F));
        head.AutoEmailReports = v.EmailReports ? 1 : 0;
        head.HourlyEmailReports = v.Hourly ? 1 : 0;
        head.EmailReportsTime = v.EmailAt;
    });
    return MultiSaveResult::Saved;
}

const char* MultiSaveMessage(MultiSaveResult result) {
    switch (result) {
    case MultiSaveResult::BadStoreNumber: return kStoreNumberRange;
    case MultiSaveResult::BadPort: return kPortRange;
    case MultiSaveResult::BadInterval: return kIntervalRange;
    case MultiSaveResult::Saved: break;
    }
    return "";
}

// Gives the minutes between runs for an entry of kPresets, whose order it relies on. The first two
// are fixed, a week and a day; the others divide the daily window by 2 or 4. From 08:00 to 20:00
// is 720 minutes, so 360 or 180. A 20-minute window gives 5 for the last entry and is raised to
// 15, as is a window that ends before it starts.
int IntervalPreset(int entry, CDateTime from, CDateTime to) {
    if (entry == 0) return 10080;
    if (entry == 1) return 1440;
    const CDateTime day = CDateTime::FromParts(2000, 1, 1);
    const double days = OnDayAt(day, to).Value - OnDayAt(day, from).Value;
    // Half a second is added away from zero, because a difference of day fractions can fall just
    // short of a whole minute and the truncation below would lose that minute.
    const double moved = days >= 0 ? days + 5.787037037037037e-06 : days - 5.787037037037037e-06;
    const int window = static_cast<int>(std::trunc(moved * 1440));
    const int part = window / (entry == 2 ? 2 : 4);
    return part < kMinimumInterval ? kMinimumInterval : part;
}

// Each try downloads the register, adds the store, uploads it and reads it back; only a store
// found in the read-back counts as registered. A failed upload or a store missing from the
// read-back starts the next try, up to three. The local register file is overwritten on the way.
RegisterResult RegisterStoreOnServer(uint8_t store, const std::string& name) {
    CWaitCursor wait;
    CFtpConnection ftp;
    std::string failure;
    if (!OpenExchangeConnection(ftp, failure)) return RegisterResult::ConnectionFailed;
    // Declared after the connection and so destroyed before it: the folder is removed while the
    // connection still exists, on every return below.
    const CRegisterTurn turn(ftp);
    const std::string member = Member(store);
    for (int attempt = 0; attempt < kRegisterTries; ++attempt) {
        std::string numbers, names;
        if (ftp.GetFile(RegisterFileRemote(), RegisterFileLocal())) {
            if (!ReadRegister(numbers, names)) return RegisterResult::Failed;
            // On the first try the store was there before this call. On a later one it can be
            // there through an upload of this call, so that counts as newly registered.
            if (numbers.find(member) != std::string::npos)
                return attempt == 0 ? RegisterResult::AlreadyRegistered : RegisterResult::Registered;
        } else if (!ftp.FileWasMissing()) {
            // Only a register that is not there yet starts empty: one that could not be read
            // would be replaced by this store alone, losing every other store.
            return RegisterResult::Failed;
        }
        // Number and name go to the end of their lists together, since only the position ties a
        // name to its number. For store 7, ",1," becomes ",1,7,".
        numbers += member;
        names += "," + RegisterName(name) + ",";
        CollapseCommas(numbers);
        CollapseCommas(names);
        // The whole file is written anew: a shorter register never keeps a tail of the old one.
        if (!WriteRegister(numbers, names)) return RegisterResult::Failed;
        // An upload that failed (another store's upload of the register in its way) is one try.
        if (!ftp.PutFile(RegisterFileLocal(), RegisterFileRemote())) continue;
        // Another store may have uploaded its register between our download and our upload:
        // read it back and register again when this store is not in it.
        std::string check, checkNames;
        if (!ftp.GetFile(RegisterFileRemote(), RegisterFileLocal()) || !ReadRegister(check, checkNames))
            return RegisterResult::Failed;
        if (check.find(member) != std::string::npos) return RegisterResult::Registered;
    }
    return RegisterResult::Failed;
}

namespace {

// The same order as Times and the arrays of time members in OnInitDialog and ReadControls; the
// index alone pairs a control with its member.
constexpr int kTimeIds[4] = {IDC_SM_FROM, IDC_SM_TO, IDC_SM_SUMMARY_AT, IDC_SM_EMAIL_AT};
constexpr const char* kPresets[4] = {"Once a Week", "Once a Day", "Twice a Day", "4 Times a Day"};

// Terms joined by blanks.
std::string Words(std::initializer_list<int> terms) {
    std::string text;
    for (int term : terms) text += (text.empty() ? "" : " ") + TermTable.Term(term);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSettingsMultiDlg, CDialog)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SM_UPDATES_PRESET, IDC_SM_INVENTORY_PRESET, OnIntervalPreset)
    ON_BN_CLICKED(IDC_SM_REGISTER, RegisterStore)
    ON_BN_CLICKED(IDC_SM_EMAIL, OnEmail)
END_MESSAGE_MAP()

CSettingsMultiDlg::CSettingsMultiDlg(CWnd* parent)
    : CDialog(IDD_SETTINGS_MULTI, parent), From(CDateTime::Now()), To(From), SummaryAt(From), EmailAt(From) {}

// Fills the controls from the stored settings. The password box stays empty, which
// SaveMultiSettings takes as no change.
BOOL CSettingsMultiDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CMultiSettings v = LoadMultiSettings();
    SetDlgItemText(IDC_SM_SERVER, v.Server);
    SetDlgItemText(IDC_SM_USER, v.User);
    PasswordEdit.SubclassDlgItem(IDC_SM_PASSWORD, this);
    PasswordEdit.LimitText(static_cast<int>(kFieldMax));
    SetDlgItemText(IDC_SM_BASE, v.BaseDirectory);
    SetDlgItemText(IDC_SM_PORT, v.Port);
    CheckDlgButton(IDC_SM_PASSIVE, v.Passive);
    SetDlgItemText(IDC_SM_STORE, v.StoreNumber);
    SetDlgItemText(IDC_SM_NAME, v.Name);
    CheckDlgButton(IDC_SM_UPDATES, v.ProductUpdates);
    CheckDlgButton(IDC_SM_INVENTORY, v.Inventory);
    CheckDlgButton(IDC_SM_SALES, v.TodaysSales);
    CheckDlgButton(IDC_SM_SUMMARY, v.SalesSummary);
    SetDlgItemText(IDC_SM_UPDATES_EVERY, v.ProductUpdatesEvery);
    SetDlgItemText(IDC_SM_INVENTORY_EVERY, v.InventoryEvery);
    SetDlgItemText(IDC_SM_SALES_EVERY, v.TodaysSalesEvery);
    From = v.From;
    To = v.To;
    SummaryAt = v.SummaryAt;
    EmailAt = v.EmailAt;
    const CDateTime* times[4] = {&From, &To, &SummaryAt, &EmailAt};
    for (int t = 0; t < 4; ++t) {
        Times[t].SubclassDlgItem(kTimeIds[t], this);
        Times[t].SetFormat("HH:mm");
        Times[t].SetTime(*times[t]);
    }
    CheckDlgButton(IDC_SM_EMAIL_REPORTS, v.EmailReports);
    CheckDlgButton(IDC_SM_HOURLY, v.Hourly);
    // Bit d belongs to the control IDC_SM_SUNDAY + d, so the seven ids must follow one another;
    // Days = 0x41 checks the first and the last box.
    for (int d = 0; d < 7; ++d) CheckDlgButton(IDC_SM_SUNDAY + d, (v.Days >> d) & 1);
    SetDlgItemText(IDC_SM_ADDRESS, v.Address);
    for (int r = 0; r < 5; ++r) CheckDlgButton(IDC_SM_REPORT1 + r, (v.Reports >> r) & 1);
    CheckDlgButton(IDC_SM_ATTACH, (v.Reports >> 7) & 1);
    SetDlgItemText(IDC_SM_REPORT1, TermTable.Term(350));
    SetDlgItemText(IDC_SM_REPORT1 + 1, TermTable.Term(354));
    SetDlgItemText(IDC_SM_REPORT1 + 2, Words({59, 10, 357}));
    SetDlgItemText(IDC_SM_REPORT1 + 3, Words({59, 10, 358}));
    SetDlgItemText(IDC_SM_REPORT1 + 4, Words({25, 358}));
    for (int id : {IDC_SM_UPDATES_PRESET, IDC_SM_SALES_PRESET, IDC_SM_INVENTORY_PRESET}) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id));
        if (list)
            for (const char* preset : kPresets) list->AddString(preset);
    }
    OkButton.SubclassDlgItem(IDOK, this);
    OkButton.SetIcon(IDI_OK, 32, 32);
    CancelButton.SubclassDlgItem(IDCANCEL, this);
    CancelButton.SetIcon(IDI_CANCEL, 32, 32);
    GetDlgItem(IDC_SM_SEND_SETTINGS)->EnableWindow(FALSE);
    GetDlgItem(IDC_SM_RESET_STORES)->EnableWindow(FALSE);
    return TRUE;
}

CMultiSettings CSettingsMultiDlg::ReadControls() {
    CMultiSettings v;
    v.Server = GetDlgItemText(IDC_SM_SERVER);
    v.User = GetDlgItemText(IDC_SM_USER);
    v.Password = GetDlgItemText(IDC_SM_PASSWORD);
    v.BaseDirectory = GetDlgItemText(IDC_SM_BASE);
    v.Port = GetDlgItemText(IDC_SM_PORT);
    v.Passive = IsDlgButtonChecked(IDC_SM_PASSIVE) != 0;
    v.StoreNumber = GetDlgItemText(IDC_SM_STORE);
    v.Name = GetDlgItemText(IDC_SM_NAME);
    v.ProductUpdates = IsDlgButtonChecked(IDC_SM_UPDATES) != 0;
    v.Inventory = IsDlgButtonChecked(IDC_SM_INVENTORY) != 0;
    v.TodaysSales = IsDlgButtonChecked(IDC_SM_SALES) != 0;
    v.SalesSummary = IsDlgButtonChecked(IDC_SM_SUMMARY) != 0;
    v.ProductUpdatesEvery = GetDlgItemText(IDC_SM_UPDATES_EVERY);
    v.InventoryEvery = GetDlgItemText(IDC_SM_INVENTORY_EVERY);
    v.TodaysSalesEvery = GetDlgItemText(IDC_SM_SALES_EVERY);
    CDateTime* times[4] = {&From, &To, &SummaryAt, &EmailAt};
    // The pickers write into the members, which keep the times for the copy below.
    for (int t = 0; t < 4; ++t) Times[t].GetTime(*times[t]);
    v.From = From;
    v.To = To;
    v.SummaryAt = SummaryAt;
    v.EmailAt = EmailAt;
    v.EmailReports = IsDlgButtonChecked(IDC_SM_EMAIL_REPORTS) != 0;
    v.Hourly = IsDlgButtonChecked(IDC_SM_HOURLY) != 0;
    for (int d = 0; d < 7; ++d)
        if (IsDlgButtonChecked(IDC_SM_SUNDAY + d)) v.Days |= static_cast<uint8_t>(1 << d);
    v.Address = GetDlgItemText(IDC_SM_ADDRESS);
    for (int r = 0; r < 5; ++r)
        if (IsDlgButtonChecked(IDC_SM_REPORT1 + r)) v.Reports |= static_cast<uint8_t>(1 << r);
    if (IsDlgButtonChecked(IDC_SM_ATTACH)) v.Reports |= 0x80;
    return v;
}

// Returns true only when the settings are stored and the store has a name. With a missing name it
// returns false although saved is true: the values are kept and the e-mail reports rearmed, but
// the caller must not go on.
bool CSettingsMultiDlg::SaveSettings(bool& saved) {
    const CMultiSettings v = ReadControls();
    const MultiSaveResult result = SaveMultiSettings(v, CDateTime::Now());
    saved = result == MultiSaveResult::Saved;
    if (!saved) {
        AfxMessageBox(MultiSaveMessage(result), MB_OK);
        return false;
    }
    // The password is stored by now; with the box empty, a second save from the same window leaves
    // it alone.
    PasswordEdit.SetWindowText("");
    bool mailLogin = false;
    {
        std::lock_guard lock(HeadMutex);
        mailLogin = Head.SmtpUser[0] != 0;
    }
    // Only a reminder: an address without a mail login or password is saved all the same.
    if (!v.Address.empty() && (!mailLogin || !IsSmtpPasswordSet())) AfxMessageBox(kMailReminder, MB_OK);
    RearmEmailReports();
    std::lock_guard lock(HeadMutex);
    if (Head.StoreNames[Head.StoreNumber][0] == 0) {
        AfxMessageBox(kStoreNeedsName, MB_OK);
        return false;
    }
    return true;
}

// The window stays open when saving fails or the name is missing. The exchange jobs are rearmed
// only after the new intervals are stored.
void CSettingsMultiDlg::OnOK() {
    bool saved = false;
    if (!SaveSettings(saved)) return;
    RearmExchangeJobs();
    CDialog::OnOK();
}

void CSettingsMultiDlg::OnIntervalPreset(UINT id) {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
    const int entry = list ? list->GetCurSel() : -1;
    if (entry < 0) return;
    // The times are taken from the pickers, so the preset follows a window the user has changed
    // but not saved.
    Times[0].GetTime(From);
    Times[1].GetTime(To);
    const int edit = id == IDC_SM_UPDATES_PRESET ? IDC_SM_UPDATES_EVERY
                     : id == IDC_SM_SALES_PRESET ? IDC_SM_SALES_EVERY
                                                 : IDC_SM_INVENTORY_EVERY;
    // Only the edit box changes; the interval is stored with the next save.
    SetDlgItemText(edit, std::to_string(IntervalPreset(entry, From, To)));
}

void CSettingsMultiDlg::RegisterStore() {
    bool saved = false;
    if (!SaveSettings(saved)) return;
    uint8_t store = 0;
    std::string name;
    {
        std::lock_guard lock(HeadMutex);
        // Number and name are copied under one lock so that they match, and the lock is released
        // before the slow server calls.
        store = Head.StoreNumber;
        name = FieldText(Head.StoreNames[store]);
    }
    switch (RegisterStoreOnServer(store, name)) {
    case RegisterResult::Registered: return;
    case RegisterResult::ConnectionFailed: AfxMessageBox(kRegisterConnectionFailed, MB_OK); return;
    case RegisterResult::AlreadyRegistered: AfxMessageBox(kAlreadyRegistered, MB_OK); return;
    case RegisterResult::Failed: AfxMessageBox(kRegisterFailed, MB_OK); return;
    }
}

void CSettingsMultiDlg::OnEmail() {
    CMailConfig config;
    config.DoModal();
}
