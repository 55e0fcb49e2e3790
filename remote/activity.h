#pragma once
// "Exchange Activity": the modeless window listing what the exchange transfers did, newest on
// top. There is at most one, in RemoteStatusWindow; rows come only while it is open.
#include <string>

#include "platform/listview.h"
#include "platform/wnd.h"

struct CExchangeRow {
    std::string First, Time, Job, Outcome;
};
// The row as the list shows it: every CR and LF taken out of the last three texts.
CExchangeRow ActivityRow(const std::string& first, const std::string& time, const std::string& job,
                         const std::string& outcome);

class CExchangeActivity : public CDialog {
public:
    // Makes and shows the window at once.
    explicit CExchangeActivity(CWnd* parent = nullptr);
    void AddRow(const CExchangeRow& row);
    int RowCount() const;
    CExchangeRow Row(int index) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    CListCtrl List;
};

// Only the user-interface thread reads or changes it.
extern CExchangeActivity* RemoteStatusWindow;

// Opens the window, or brings the open one to the front.
CExchangeActivity* ShowExchangeActivity(CWnd* parent);
// The program's exit closes it.
void CloseExchangeActivity();
