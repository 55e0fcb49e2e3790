#pragma once
// "Remote Report Settings": a store's part in the multi-store exchange (the FTP account, its
// store number and name, the scheduled jobs) and its e-mailed reports, and its registration in
// the main store's store register on the server.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/button.h"
#include "platform/datepicker.h"
#include "platform/edit.h"
#include "platform/wnd.h"

// The scheduler lies above the exchange: the shell gives what arms its timers again at start.
// Without it nothing is armed.
struct CScheduleRearm {
    std::function<void()> EmailReports;
    // The product update check, today's sales, sales summary and inventory timers.
    std::function<void()> ExchangeJobs;
};
void SetScheduleRearm(CScheduleRearm rearm);

// The window's values as its controls hold them.
struct CMultiSettings {
    std::string Server, User, Password, BaseDirectory, Port;
    bool Passive = true;
    std::string StoreNumber, Name;
    bool ProductUpdates = false, Inventory = false, TodaysSales = false, SalesSummary = false;
    std::string ProductUpdatesEvery, InventoryEvery, TodaysSalesEvery;
    CDateTime From, To, SummaryAt, EmailAt;
    bool EmailReports = false, Hourly = false;
    uint8_t Days = 0;
    std::string Address;
    uint8_t Reports = 0;  // bits 0-4 the five reports, bit 7 as attachment
};

// The controls' values from Head and the web generator settings (the password stays empty).
CMultiSettings LoadMultiSettings();

enum class MultiSaveResult { Saved, BadStoreNumber, BadPort, BadInterval };
constexpr const char* kStoreNumberRange = "Store# must be in the range of 0 - 255";
constexpr const char* kPortRange = "Port must be in the range of 1 - 65535";
constexpr const char* kIntervalRange = "Intervals must be at most 65535 minutes";
constexpr const char* kStoreNeedsName = "Each store must have a name";
constexpr const char* kMailReminder =
    "Before before automatic emails can be used, the Email\nsettings must be configured under the menu\n"
    "Settings | Email. Enter the information\nexactly as it is in Outlook Express.\n";
constexpr const char* kRegisterConnectionFailed = "Register connection failed";
constexpr const char* kRegisterFailed = "Failed to Register";
constexpr const char* kAlreadyRegistered = "Already registered";

// Stores the values over what other registers saved meanwhile. A number out of its field's
// range is refused before anything is stored. An empty password keeps the stored one.
MultiSaveResult SaveMultiSettings(const CMultiSettings& values, CDateTime now);
const char* MultiSaveMessage(MultiSaveResult result);
// The minutes a preset list writes (0 "Once a Week" ... 3 "4 Times a Day").
int IntervalPreset(int entry, CDateTime from, CDateTime to);
// The leading integer of a text ("12abc" 12, "abc" 0); values beyond the int range are clamped.
long LeadingInteger(const std::string& text);

enum class RegisterResult { Registered, ConnectionFailed, Failed, AlreadyRegistered };
// Adds store and name to the store register on the server; the name's commas and line breaks
// become blanks. Stores registering at the same moment take turns; the register is read back
// after the upload, and a failed upload, or one another store's upload took the place of, is
// made again, three tries in all.
RegisterResult RegisterStoreOnServer(uint8_t store, const std::string& name);

class CSettingsMultiDlg : public CDialog {
public:
    explicit CSettingsMultiDlg(CWnd* parent = nullptr);

    CDateTime From, To, SummaryAt, EmailAt;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnIntervalPreset(UINT id);
    void RegisterStore();
    void OnEmail();
    // False when a value was refused (the message is shown) or the store has no name.
    bool SaveSettings(bool& saved);
    CMultiSettings ReadControls();
    DECLARE_MESSAGE_MAP()

    CDateTimeCtrl Times[4];
    CEdit PasswordEdit;
    CButtonST OkButton, CancelButton;
};
