#pragma once
// "Phone Orders": listens to the caller-ID box, logs each call, finds the caller among the
// customers and lists their three most recent orders, from which a click starts or fills a sale.
#include <array>
#include <cstdint>
#include <thread>

#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/wnd.h"

struct CCallerIdEvent;

class CWhozz : public CDialog {
public:
    explicit CWhozz(CWnd* parent = nullptr);
    ~CWhozz() override;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;      // "Close"
    void OnCancel() override;  // Escape
    void OnOrderClick(NMHDR*, LRESULT* result);
    void OnOrderButton(UINT id);
    void OnNewOrder();
    void OnListen();
    LRESULT OnListenerMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void StartListener();
    // What the listener posted, on this window's thread.
    void TakeListenerEvents();
    void HandleEvent(const CCallerIdEvent& event);
    void HandleRecord(const std::string& text, int readResult);
    // The rows of the state's customer (none: the list emptied and the buttons hidden).
    void ShowPreviousOrders();
    void UseOrderRow(int row);
    void PutLog(const std::string& text);
    void StopAndClose();

    CListCtrl Orders;
    CListCtrl Log;
    CFont ListFont;
    std::thread Listener;
    std::array<int32_t, 3> ShownOrders{-1, -1, -1};
};
