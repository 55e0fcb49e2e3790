/*
 * Lets the user pick one customer by typing, by a name list, by a licence scan or by making a new
 * record. A change in the search box posts kTypeAheadMessage, and OnTypeAhead sorts the text into
 * payment card, licence or plain search before filling the list. Clicks, Enter and the name list
 * end in Choose, which may run the editor first; a new customer goes through OnNewCustomer. Both
 * set ChosenId and then close with IDOK, and PickCustomer and FindCustomer hand that id to the
 * caller.
 */
#include "customers/customer_find.h"

#include <charconv>
#include <string>
#include <tuple>

#include "customers/customer_new.h"
#include "customers/customer_windows.h"
#include "customers/licence_scan.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "resources/customer_find.h"
#include "resources/icons.h"
#include "resources/touch_pictures.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr COLORREF kListColour = RGB(235, 255, 255);
constexpr uint16_t kNameListLimit = 500;  // files this large get no name list
constexpr int kListPoints = 18;
// This column has width 0: the user does not see it, but ChooseRow reads the customer id from it.
constexpr int kIdColumn = 3;
constexpr int kButtonPicture = 32;

// Track 1 of a licence read in one finder waits here for its track 2, in this or a later finder.
std::string HeldLicenceTrack;

// The store option is copied under the lock, so no lock is held while the window runs.
bool StorePickOnly() {
    std::lock_guard lock(HeadMutex);
    return Head.CustomerPickOnly;
}

bool LicenceScanning() {
    std::lock_guard lock(HeadMutex);
    return Head.CheckDriversLicense;
}

std::string FieldsText() {
    std::lock_guard lock(CustomerIndexMutex);
    auto caption = [](int n) { return FieldText(CustomerIndex.Captions[n]); };
    // One caption to a line, for four of the customer fields.
    return caption(0) + "\n" + caption(1) + "\n" + caption(4) + "\n" + caption(6);
}

}  // namespace


BEGIN_MESSAGE_MAP(CCustomerFind, CDialog)
    ON_EN_CHANGE(IDC_CF_SEARCH, OnSearchChange)
    ON_MESSAGE(CCustomerFind::kTypeAheadMessage, OnTypeAhead)
    ON_NOTIFY(NM_CLICK, IDC_CF_LIST, OnListClick)
    ON_CBN_SELCHANGE(IDC_CF_NAMES, OnNameListChoice)
    ON_BN_CLICKED(IDC_CF_NEW, OnNewCustomer)
    ON_STN_CLICKED(IDC_CF_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CCustomerFind::CCustomerFind(CWnd* parent) : CDialog(IDD_CUSTOMER_FIND, parent), PickOnly(StorePickOnly()) {}

BOOL CCustomerFind::OnInitDialog() {
    CDialog::OnInitDialog();
    List.SubclassDlgItem(IDC_CF_LIST, this);
    NameList.SubclassDlgItem(IDC_CF_NAMES, this);
    List.InsertColumn(0, TermTable.Term(144), LVCFMT_LEFT, 267);
    List.InsertColumn(1, TermTable.Term(146), LVCFMT_LEFT, 180);
    List.InsertColumn(2, TermTable.Term(145), LVCFMT_LEFT, 0);
    List.InsertColumn(kIdColumn, "ID", LVCFMT_LEFT, 0);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.SetBkColor(kListColour);
    List.SetTextBkColor(kListColour);

    // Count and name are copied out inside the block below, so that the lock is released before
    // FillNameList takes the same mutex.
    uint16_t count = 0;
    std::string presetName;
    {
        std::lock_guard lock(CustomerIndexMutex);
        RefreshCustomerIndex(false);
        count = CustomerIndex.Count;
        uint16_t slot = 0;
        // An id of 0 means no preset, and one no longer in the index leaves the name empty, so the
        // search box starts blank.
        if (ChosenId != 0 && FindCustomerSlotById(ChosenId, slot)) presetName = FieldText(CustomerEntries[slot].NameKey);
    }
    if (count < kNameListLimit)
        FillNameList();
    else
        NameList.ShowWindow(SW_HIDE);
    // The preset customer's name searches like typing does.
    if (!SearchText.empty())
        SetDlgItemText(IDC_CF_SEARCH, SearchText);
    else if (!presetName.empty())
        SetDlgItemText(IDC_CF_SEARCH, presetName);

    // CreatePointFont counts in tenths of a point, so 18 points are passed as 180.
    if (ListFont.CreatePointFont(kListPoints * 10, FieldText(LocalSet.ScreenFont))) List.SetFont(&ListFont);
    for (auto [button, id, icon] : {std::tuple{&NewButton, IDC_CF_NEW, IDI_NEW_CUSTOMER},
                                    std::tuple{&CancelButton, static_cast<int>(IDCANCEL), IDI_CANCEL}}) {
        button->SubclassDlgItem(id, this);
        button->SetIcon(icon, kButtonPicture, kButtonPicture);
    }
    ShowKeyboardPicture(this, IDC_CF_KEYBOARD);
    SetDlgItemText(IDC_CF_NEW_LABEL, TermTable.Term(55) + " " + TermTable.Term(9));
    SetDlgItemText(IDC_CF_FIELDS, FieldsText());
    GetDlgItem(IDC_CF_LICENCE)->EnableWindow(LicenceScanning());
    PostMessage(kTypeAheadMessage);
    GetDlgItem(IDC_CF_SEARCH)->SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control instead of the search box.
    return FALSE;
}

// The search is posted rather than run inside the notification, so OnTypeAhead can change the box
// itself. Such a change posts once more, and a cleared box ends at the empty test there.
void CCustomerFind::OnSearchChange() { PostMessage(kTypeAheadMessage); }

LRESULT CCustomerFind::OnTypeAhead(WPARAM, LPARAM) {
    const std::string text = GetDlgItemText(IDC_CF_SEARCH);
    if (text.empty()) return 0;
    // The card test comes before the licence test and the search, so text taken for a card is
    // cleared and announced by two beeps without reaching either of them.
    if (IsPaymentCardText(text)) {
        SetDlgItemText(IDC_CF_SEARCH, "");
        SoundBeep(200, 80);
        SoundBeep(100, 150);
        return 0;
    }
    if (LicenceScanning() && ReadLicence(text)) return 0;
    SearchCustomerList(List, text);
    return 0;
}

bool CCustomerFind::ReadLicence(const std::string& text) {
    const CLicenceScan scan = ScanLicenceText(text, HeldLicenceTrack);
    switch (scan.What) {
    case CLicenceScan::Step::Held:
        // The first track is kept and the box is left as it is until the second arrives; true
        // stops the plain search for a half-read licence.
        return true;
    case CLicenceScan::Step::Unreadable:
        SetDlgItemText(IDC_CF_SEARCH, "");
        SoundBeep(200, 80);
        SoundBeep(100, 150);
        return true;
    case CLicenceScan::Step::Read:
        SetDlgItemText(IDC_CF_AGE, std::to_string(LicenceAge(scan, CDateTime::Now())));
        // Setting the name posts another type-ahead, but the list is filled at once by the next
        // line and does not wait for it.
        SetDlgItemText(IDC_CF_SEARCH, scan.Name);
        SearchCustomerList(List, scan.Name);
        return true;
    case CLicenceScan::Step::Search:
        // Track 2 that completed a held track 1 is searched as the two together.
        if (scan.Text != text) {
            SearchCustomerList(List, scan.Text);
            return true;
        }
        // Ordinary text goes back to OnTypeAhead, which searches it as typed.
        return false;
    }
    return false;
}

BOOL CCustomerFind::PreTranslateMessage(MSG* msg) {
    // Enter in the search box chooses or creates; elsewhere it is the dialog's own OK.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        if (focus && focus->GetDlgCtrlID() == IDC_CF_SEARCH) {
            EnterInSearchBox();
            return TRUE;
        }
        // Enter on a selected row chooses that row.
        if (focus && focus->GetDlgCtrlID() == IDC_CF_LIST && List.GetNextItem(-1, LVNI_SELECTED) >= 0) {
            ChooseRow(List.GetNextItem(-1, LVNI_SELECTED));
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CCustomerFind::EnterInSearchBox() {
    // The search is repeated here because a posted one may still be waiting; row 0 must belong to
    // the text now in the box. Two or more matches leave the window open for a choice.
    const int matches = SearchCustomerList(List, GetDlgItemText(IDC_CF_SEARCH));
    if (matches == 1)
        ChooseRow(0);
    else if (matches == 0)
        OnNewCustomer();
}

void CCustomerFind::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A click below the last row gives -1 and chooses nothing.
    if (click->iItem >= 0) ChooseRow(click->iItem);
}

void CCustomerFind::ChooseRow(int row) {
    const std::string id = List.GetItemText(row, kIdColumn);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole cell must be one number that fits 16 bits. "12a" stops before the end and 70000 is
    // above 65535, so both are refused before the cast could turn them into another customer's id.
    if (id.empty() || error != std::errc() || end != id.data() + id.size() || number > 0xFFFF) return;
    Choose(static_cast<uint16_t>(number));
}

// Each name keeps its customer's id, so that two customers of one name are both reachable.
void CCustomerFind::FillNameList() {
    NameList.ResetContent();
    std::lock_guard lock(CustomerIndexMutex);
    for (size_t i = 0; i < CustomerIndex.Count; ++i) {
        // A sorted box may put the name elsewhere than at i, so the id is attached at the position
        // AddString returns; a negative one means the name was not added.
        const int at = NameList.AddString(FieldText(CustomerEntries[i].NameKey));
        if (at >= 0) NameList.SetItemData(at, CustomerEntries[i].Id);
    }
}

void CCustomerFind::OnNameListChoice() {
    const int at = NameList.GetCurSel();
    if (at < 0) return;
    const auto id = static_cast<uint16_t>(NameList.GetItemData(at));
    if (id != 0) Choose(id);
}

void CCustomerFind::Choose(uint16_t id) {
    // A customer another register deleted since the lists were filled is not handed back.
    CCustomer stored;
    if (!stored.ReadById(id)) return;
    if (!PickOnly) {
        CCustomerNew editor;
        editor.CustomerId = id;
        // Leaving the editor without OK returns to the open finder, with ChosenId unchanged.
        if (editor.DoModal() != IDOK) return;
    }
    ChosenId = id;
    EndDialog(IDOK);
}

// The typed text becomes the new customer's first name entry, and the id comes back from the
// editor. PickOnly is not consulted here: a new customer needs the editor in both modes.
void CCustomerFind::OnNewCustomer() {
    CCustomerNew editor;
    editor.InitialName = GetDlgItemText(IDC_CF_SEARCH);
    if (editor.DoModal() != IDOK) return;
    ChosenId = editor.CustomerId;
    EndDialog(IDOK);
}

void CCustomerFind::OnKeyboard() { OpenOnScreenKeyboard(); }

void CCustomerFind::OnCancel() { EndDialog(IDCANCEL); }

// The caller's id is the preset and changes only after OK. PickOnly is forced on, whatever the
// store option says.
bool PickCustomer(uint16_t& customer) {
    CCustomerFind find;
    find.ChosenId = customer;
    find.PickOnly = true;
    if (find.DoModal() != IDOK) return false;
    customer = find.ChosenId;
    return true;
}

// Unlike PickCustomer this keeps the store option read by the constructor, so a choice may open
// the editor before it counts.
bool FindCustomer(const std::string& searchText, uint16_t& customer) {
    CCustomerFind find;
    find.ChosenId = customer;
    find.SearchText = searchText;
    if (find.DoModal() != IDOK) return false;
    customer = find.ChosenId;
    return true;
}
