/*
 * Runs a caller-ID listener thread beside a dialog and turns what it reports into log lines and a
 * caller's recent orders. Events wait in CallerIdState, a posted message wakes the window, and
 * TakeListenerEvents handles them on the window's own thread. A call record leads to a phone
 * lookup, and CustomerId must be set before ShowPreviousOrders, which reads it. Closing sets Stop,
 * joins the thread and then clears the state, in that order.
 */
#include "customers/whozz.h"

#include <mutex>
#include <string>

#include "customers/customer_history.h"
#include "customers/customer_windows.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/callerid.h"
#include "resources/whozz.h"
#include "sale/sale.h"
#include "sale/sales_io.h"
#include "store/customer_queries.h"
#include "store/customers.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/termtable.h"

namespace {

constexpr UINT kStartListenerMessage = 0x8000;
// The listener has posted something.
constexpr UINT kListenerMessage = 0x8001;
constexpr COLORREF kListColour = RGB(245, 255, 255);

}  // namespace

BEGIN_MESSAGE_MAP(CWhozz, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_WZ_ORDERS, OnOrderClick)
    ON_COMMAND_RANGE(IDC_WZ_ORDER1, IDC_WZ_ORDER3, OnOrderButton)
    ON_BN_CLICKED(IDC_WZ_NEW_ORDER, OnNewOrder)
    ON_BN_CLICKED(IDC_WZ_LISTEN, OnListen)
    // Also while a message box of this window runs its own loop.
    ON_MESSAGE(kListenerMessage, OnListenerMessage)
END_MESSAGE_MAP()

CWhozz::CWhozz(CWnd* parent) : CDialog(IDD_WHOZZ, parent) {}

// A std::thread that is destroyed while joinable ends the program, so the join is repeated here.
// After StopAndClose the thread is no longer joinable and this does nothing.
CWhozz::~CWhozz() {
    // A window ended some other way still leaves no listener behind.
    if (Listener.joinable()) {
        CallerIdState.Stop = 1;
        Listener.join();
        CallerIdState.Clear();
    }
}

BOOL CWhozz::OnInitDialog() {
    CDialog::OnInitDialog();
    Orders.SubclassDlgItem(IDC_WZ_ORDERS, this);
    Log.SubclassDlgItem(IDC_WZ_LOG, this);
    Orders.InsertColumn(0, TermTable.Term(22), LVCFMT_LEFT, 165);
    Orders.InsertColumn(1, TermTable.Term(70), LVCFMT_LEFT, 70);
    Orders.InsertColumn(2, TermTable.Term(20), LVCFMT_RIGHT, 55);
    Log.InsertColumn(0, "Calling Log", LVCFMT_LEFT, 290);
    for (CListCtrl* list : {&Orders, &Log}) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
        list->SetBkColor(kListColour);
        list->SetTextBkColor(kListColour);
    }
    // The height is 8 points in pixels: at 96 dpi, 8 * 96 / 72 gives 10 in whole numbers. On
    // failure the lists keep the font they have.
    if (ListFont.CreateFont(-(8 * GetScreenDpiY() / 72), 0, 0, 0, 400, FALSE, FALSE, 0, 0, 5, 5, 2, 2, "Courier New")) {
        Orders.SetFont(&ListFont);
        Log.SetFont(&ListFont);
    }
    for (int id = IDC_WZ_ORDER1; id <= IDC_WZ_ORDER3; ++id) GetDlgItem(id)->ShowWindow(SW_HIDE);
    CallerIdState.Stop = 0;
    const HWND window = GetSafeHwnd();
    // The handle is copied into the callback, so the callback doesn't depend on this object; it is
    // set before the listener can start.
    CallerIdState.SetNotify([window] { ::PostMessage(window, kListenerMessage); });
    // Posted rather than called, so the listener starts once the dialog's message loop is running.
    PostMessage(kStartListenerMessage);
    return TRUE;
}

BOOL CWhozz::PreTranslateMessage(MSG* msg) {
    if (msg->hwnd == m_hWnd && msg->message == kStartListenerMessage) {
        StartListener();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CWhozz::StartListener() {
    // A start message still queued when closing began must not bring up a new listener.
    if (CallerIdState.Stop) return;
    if (!StartCallerIdListener(CallerIdState, LocalSet.CallerIdPort, Listener)) PlayChord();
}

LRESULT CWhozz::OnListenerMessage(WPARAM, LPARAM) {
    TakeListenerEvents();
    return 0;
}

void CWhozz::TakeListenerEvents() {
    for (const CCallerIdEvent& event : CallerIdState.TakeEvents()) HandleEvent(event);
}

void CWhozz::HandleEvent(const CCallerIdEvent& event) {
    switch (event.What) {
    case CCallerIdEvent::Kind::Log: PutLog(event.Text); break;
    case CCallerIdEvent::Kind::Record: HandleRecord(event.Text, event.ReadResult); break;
    case CCallerIdEvent::Kind::Box: MessageBox(event.Text, "Error", MB_OK | MB_ICONERROR); break;
    case CCallerIdEvent::Kind::Beep: SoundBeep(100, 50); break;
    }
}

void CWhozz::HandleRecord(const std::string& text, int readResult) {
    if (!CallerIdState.ParseCallerRecord(text)) {
        ShowPreviousOrders();
        // What came is shown as it came, never read as a format.
        PutLog((readResult != 0 ? "ERR#" + std::to_string(readResult) + " " : std::string("ERROR ")) + text);
        PlayChord();
        return;
    }
    // A customer another register has just added is found too.
    RefreshCustomerIndex(false);
    uint16_t slot = 0;
    std::string name;
    uint16_t id = 0;
    if (FindCustomerByPhone(CallerIdState.Phone, slot)) {
        std::lock_guard lock(CustomerIndexMutex);
        // The lookup and this lock are separate steps, so the slot is checked again in case the
        // index shrank between them.
        if (slot < CustomerEntries.size()) {
            id = CustomerEntries[slot].Id;
            name = FieldText(CustomerEntries[slot].NameKey);
        }
    }
    CallerIdState.CustomerId = id;
    ShowPreviousOrders();
    // Goes in at row 0 above the orders, which move down by one; an unknown caller has no orders,
    // so this is then the single row.
    Orders.InsertItem(0, id != 0 ? name : std::string("Add New Customer"));
    Orders.RedrawWindow();
    PutLog(CallerIdState.LogLine());
}

void CWhozz::ShowPreviousOrders() {
    Orders.DeleteAllItems();
    // -1 marks a button without an order; RecentSaleRows gets the array to fill in invoice
    // numbers.
    ShownOrders.fill(-1);
    for (int id = IDC_WZ_ORDER1; id <= IDC_WZ_ORDER3; ++id) GetDlgItem(id)->ShowWindow(SW_HIDE);
    CCustomer customer;
    if (CallerIdState.CustomerId == 0 || !customer.ReadById(CallerIdState.CustomerId)) return;
    for (const CRecentSaleRow& row : RecentSaleRows(customer, &ShownOrders)) {
        const int at = Orders.InsertItem(Orders.GetItemCount(), row[0]);
        Orders.SetItemText(at, 1, row[1]);
        Orders.SetItemText(at, 2, row[2]);
    }
    for (int k = 0; k < 3; ++k) {
        if (ShownOrders[k] < 0) continue;
        SetDlgItemText(IDC_WZ_ORDER1 + k, std::to_string(ShownOrders[k]));
        GetDlgItem(IDC_WZ_ORDER1 + k)->ShowWindow(SW_SHOW);
    }
}

void CWhozz::OnOrderClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = Orders.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) UseOrderRow(row);
}

void CWhozz::UseOrderRow(int row) {
    if (UseRecentSaleRow(Orders.GetItemText(row, 0), Orders.GetItemText(row, 1))) StopAndClose();
}

void CWhozz::OnOrderButton(UINT id) {
    // The three buttons have consecutive ids, so the third one gives index 2.
    const int32_t invoice = ShownOrders[id - IDC_WZ_ORDER1];
    if (invoice >= 0 && UseRecentSaleRow(TermTable.Term(52), std::to_string(invoice))) StopAndClose();
}

void CWhozz::OnNewOrder() {
    // A negative result is treated as no sale started, and the window stays open.
    if (StartNewSale() < 0) {
        PlayChord();
        return;
    }
    (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    StopAndClose();
}

void CWhozz::OnListen() {
    if (CallerIdListening) {
        PutLog("Allready Lintening");
        PlayChord();
        return;
    }
    PostMessage(kStartListenerMessage);
}

void CWhozz::PutLog(const std::string& text) {
    // Inserted at the top, so the newest line comes first.
    Log.InsertItem(0, text);
    Log.RedrawWindow();
}

void CWhozz::OnOK() { StopAndClose(); }

void CWhozz::OnCancel() { StopAndClose(); }

// Stop has to be set before the join, since it is what tells the listener to end. Events that were
// still waiting are taken after the join, and beeps alone are played; log lines, records and boxes
// are dropped because the window is going.
void CWhozz::StopAndClose() {
    CallerIdState.Stop = 1;
    PutLog("Closing Connection");
    // The listener never waits for this window, so the join ends within one read.
    if (Listener.joinable()) Listener.join();
    for (const CCallerIdEvent& event : CallerIdState.TakeEvents())
        if (event.What == CCallerIdEvent::Kind::Beep) SoundBeep(100, 50);
    CallerIdState.Clear();
    EndDialog(IDOK);
}

void RunPhoneOrders(CWnd* parent) {
    CWhozz window(parent);
    window.DoModal();
}
