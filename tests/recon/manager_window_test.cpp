// The "Manager Control" window on register 1 and elsewhere, its connection warning and its
// buttons; "Monitor Today's Sales".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dashboard_fixture.h"
#include "platform/dc.h"
#include "platform/text.h"
#include "recon/settings_control.h"
#include "resources/manager.h"
#include "resources/sales_charts.h"
#include "store/access_check.h"
#include "support/ui_driver.h"

namespace {

std::string Png(const std::string& name) { return std::filesystem::absolute(name + ".png").string(); }

constexpr UINT_PTR kRefreshTimer = 1;

// Each test hands its checks to Open as a callback that runs while the modal window is up and ends
// it by clicking IDOK. Timers fire only when a test asks the driver, so refreshes happen at known
// points.
class ManagerWindowTest : public DashboardTest {
protected:
    // The seeded labor of 173 differs from the 0 expected after opening, so the tests can tell a
    // recalculated block from one left alone.
    void SetUp() override {
        DashboardTest::SetUp();
        SetAccessCheck(Allowed);
        WriteText(TrackPath, History());
        // The last full update found today's figures with the day's labor.
        WriteText(TodaysPath, TodaysBlock(173));
    }
    void TearDown() override {
        // Takes the hook out so that the recorder does not stay installed for tests of other
        // fixtures.
        SetAccessCheck(nullptr);
        DashboardTest::TearDown();
    }
    // Records which right was asked for. Returning false does not block the action: the monitor
    // test still expects its dialog to open.
    static bool Allowed(int right) {
        AskedRights.push_back(right);
        return false;
    }
    // The callback has to be registered before DoModal, which does not return until the dialog
    // closes.
    void Open(const std::function<void(CWindowProbe&)>& act) {
        Driver.OnDialog(IDD_MANAGER, act);
        CSettingsControl manager;
        manager.DoModal();
    }
    // The first refresh, 100 ms after the window opened.
    void FirstRefresh(CWindowProbe& d) {
        Driver.Pump();
        ASSERT_TRUE(Driver.HasTimer(d.Window(), kRefreshTimer));
        // A failed ASSERT here leaves only this helper; the calling test body carries on.
        ASSERT_TRUE(Driver.FireTimer(d.Window(), kRefreshTimer));
        Driver.Pump();
    }
    // Gives the interval in milliseconds, or 0 when the window has no refresh timer.
    UINT RefreshElapse(CWindowProbe& d) const {
        for (const auto& t : Driver.Timers())
            if (t.Window == d.Window()->GetSafeHwnd() && t.Id == kRefreshTimer) return t.Elapse;
        return 0;
    }
    static void ExpectFitsTheScreens(CWindowProbe& d, const char* where) {
        CRect window;
        d.Window()->GetWindowRect(&window);
        for (CSize screen : {CSize(1024, 768), CSize(1280, 1024)}) {
            EXPECT_LE(window.Width(), screen.cx) << where;
            // Keeps 40 pixels of height free, so the 1024 by 768 screen allows a window at most
            // 728 high.
            EXPECT_LE(window.Height(), screen.cy - 40) << where;
        }
    }

    CUiDriver Driver;
    // Static because Allowed has no fixture object to write to. It therefore keeps entries from
    // earlier tests, and a test clears it just before the click it examines.
    static inline std::vector<int> AskedRights;
};

TEST_F(ManagerWindowTest, OnRegister1TheDashboardShowsTodayAgainstTheWeekdayAndKeepsTheTrack) {
    // The terms are set before the window opens, and the labels are expected to show them instead
    // of default wording.
    TermTable.SetTerm(347, "Rapporter");
    TermTable.SetTerm(443, "Moniter salg");
    Open([&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Manager Control");
        EXPECT_EQ(d.Text(IDC_MC_REPORTS_LABEL), "Rapporter");
        EXPECT_EQ(d.Text(IDC_MC_MONITOR_LABEL), "Moniter salg");
        FirstRefresh(d);
        // The short first interval has given way to the regular one of five minutes.
        EXPECT_EQ(RefreshElapse(d), 300000u);
        EXPECT_EQ(d.Text(IDC_MC_SALES_TEXT),
                  "Sales:\r\nCount.........3\r\nPending.......1\r\nToday.......413\r\nPending......35\r\n"
                  "Mon High....500\r\nMon Avg.....412\r\nMon Low.....300\r\n");
        EXPECT_FALSE(d.IsVisible(IDC_MC_WARNING));
        EXPECT_TRUE(d.IsVisible(IDC_MC_PAYROLL));
        // No time-card log yet: the payroll list stays empty.
        EXPECT_EQ(d.RowCount(IDC_MC_PAYROLL), 0);
        // Opening updated today's block (labor 0 without a time-card log) and
        // the refresh writes it back as that update left it.
        EXPECT_EQ(ReadText(TodaysPath), TodaysBlock(0));
        // Painting draws and asks for nothing more: no quick refresh, no write.
        std::filesystem::remove(TodaysPath);
        d.Window()->Invalidate();
        Driver.Pump();
        EXPECT_EQ(RefreshElapse(d), 300000u);
        // The file was deleted just before the repaint, so a write during painting would have
        // brought it back.
        EXPECT_FALSE(Exists(TodaysPath));
        ExpectFitsTheScreens(d, "manager");
        ASSERT_TRUE(d.SavePng(Png("manager_control")));
        CBitmap shot;
        ASSERT_TRUE(shot.LoadFile(Png("manager_control")));
        const auto* manager = d.As<CSettingsControl>();
        ASSERT_TRUE(manager);
        const auto bars = manager->Dashboard().Bars();
        ASSERT_EQ(bars.size(), 3u) << "today has no labor yet: no bar";
        // The picture holds the client area below the menu bar, inside any frame.
        const CSize image = shot.GetSize(), client = d.ClientSize();
        // Bars are in client coordinates, the picture may include a frame and menu. The side frame
        // is half the spare width, and the same thickness is taken off the bottom. For example, an
        // 816 by 659 image of an 800 by 600 client gives dx 8 and dy 59 - 8 = 51.
        const int dx = (image.cx - client.cx) / 2, dy = image.cy - client.cy - dx;
        const CRect first = bars[0].Sales, labor = bars[0].Labor;
        const int x = (first.left + first.right) / 2 + dx;
        // Samples the middle of the column, three pixels below the bar's top edge, to stay clear
        // of the border.
        EXPECT_EQ(shot.GetPixel(x, first.top + 3 + dy), RGB(0, 0, 0));
        const COLORREF red = shot.GetPixel(x, labor.top + 3 + dy);
        EXPECT_TRUE(GetRValue(red) > 240 && GetGValue(red) < 16 && GetBValue(red) < 16) << std::hex << red;
        d.Click(IDOK);
    });
    // Within one day the refresh rewrites only today's block; the history grows when the date
    // changes, as the next test shows.
    EXPECT_EQ(ReadText(TrackPath), History());
}

TEST_F(ManagerWindowTest, PastMidnightYesterdaysBlockGoesToTheHistoryBeforeTodaysIsWritten) {
    SetClockTo(March2024(18, 23, 58));
    Open([&](CWindowProbe& d) {
        FirstRefresh(d);
        // Fixes what the block holds before midnight, since exactly this text must turn up at the
        // end of the history.
        ASSERT_EQ(ReadText(TodaysPath), TodaysBlock(0));
        SetClockTo(March2024(19, 0, 5));
        ASSERT_TRUE(Driver.FireTimer(d.Window(), kRefreshTimer));
        EXPECT_EQ(ReadText(TrackPath), History() + TodaysBlock(0));
        // Nothing is sold yet on the 19th; yesterday's figures stay with yesterday.
        EXPECT_EQ(ReadText(TodaysPath), Block("03/19/24", 0, 0, 0, 0, 0));
        // The window keeps the weekday it opened on.
        EXPECT_NE(d.Text(IDC_MC_SALES_TEXT).find("Mon High"), std::string::npos);
        d.Click(IDOK);
    });
}

TEST_F(ManagerWindowTest, AConnectionWarningReplacesTheListsUntilItIsClicked) {
    // The array is indexed by register number itself: entry 3 yields "register 3" in the warning.
    // It is stored before opening so that the first refresh finds it.
    ASSERT_EQ(ChangeHead([](CHead& head) { head.ConnectionErrors[3] = 1; }), 0);
    Open([&](CWindowProbe& d) {
        FirstRefresh(d);
        ASSERT_TRUE(d.IsVisible(IDC_MC_WARNING));
        const std::string text = d.Text(IDC_MC_WARNING);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("Connection error on register 3\r\n\r\n\r\nThe listed registers", 0), 0u) << text;
        // Byte 0x92 is the curly apostrophe in Windows-1252, so the text is compared in that code
        // page and not as UTF-8.
        EXPECT_NE(text.find("If you don\x92t see them"), std::string::npos);
        EXPECT_TRUE(text.ends_with("Press to hide warning"));
        EXPECT_FALSE(d.IsVisible(IDC_MC_PAYROLL));
        EXPECT_FALSE(d.IsVisible(IDC_MC_STOCK));
        // A fresh load shows that displaying the warning also cleared the flags in the stored
        // head.
        CHead stored;
        ASSERT_EQ(stored.Load(), 0);
        for (uint8_t flag : stored.ConnectionErrors) EXPECT_EQ(flag, 0);
        ASSERT_TRUE(d.SavePng(Png("manager_control_warning")));
        // With the stored flags already zero, this refresh finds no new error, so the warning must
        // stay up by the window's own state until clicked.
        ASSERT_TRUE(Driver.FireTimer(d.Window(), kRefreshTimer));
        EXPECT_TRUE(d.IsVisible(IDC_MC_WARNING)) << "it stays through refreshes";
        d.Click(IDC_MC_WARNING);
        EXPECT_FALSE(d.IsVisible(IDC_MC_WARNING));
        EXPECT_TRUE(d.IsVisible(IDC_MC_PAYROLL));
        EXPECT_TRUE(d.IsVisible(IDC_MC_STOCK));
        d.Click(IDOK);
    });
}

TEST_F(ManagerWindowTest, OnAnotherRegisterTheDashboardIsOffButItsButtonsAndMenuWork) {
    LocalSet.RegisterNumber = 2;
    // SetUp wrote this file; removing it lets the last check prove that register 2 does not write
    // it.
    std::filesystem::remove(TodaysPath);
    Open([&](CWindowProbe& d) {
        Driver.Pump();
        EXPECT_FALSE(Driver.HasTimer(d.Window(), kRefreshTimer));
        for (int id : {IDC_MC_GRAPH, IDC_MC_PAYROLL, IDC_MC_STOCK, IDC_MC_MONITOR, IDC_MC_SALES_TEXT, IDC_MC_LABOR_TEXT,
                       IDC_MC_CUSTOMER_TEXT, IDC_MC_PAYROLL_FRAME, IDC_MC_STOCK_FRAME})
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        for (int id : {IDC_MC_SALES_DIAL, IDC_MC_LABOR_DIAL, IDC_MC_CUSTOMER_DIAL, IDC_MC_LEGEND})
            EXPECT_FALSE(d.IsVisible(id)) << id;
        EXPECT_TRUE(d.IsEnabled(IDC_MC_REPORTS));
        ASSERT_TRUE(d.Window()->GetMenu());
        EXPECT_GT(d.Window()->GetMenu()->GetMenuItemCount(), 0);
        ExpectFitsTheScreens(d, "manager, register 2");
        ASSERT_TRUE(d.SavePng(Png("manager_control_register2")));
        AskedRights.clear();
        // The answer for the report center must be in place before the click, because that dialog
        // is modal too.
        Driver.OnDialog(IDD_REPORT_CENTER, [](CWindowProbe& center) { center.Click(IDOK); });
        d.Click(IDC_MC_REPORTS);
        // Comparing the whole vector also catches a second or repeated rights check.
        EXPECT_EQ(AskedRights, std::vector<int>{34});
        d.Click(IDOK);
    });
    EXPECT_FALSE(Exists(TodaysPath));
}

TEST_F(ManagerWindowTest, MonitorKeepsTheOpenSaleAndShowsTodaysSales) {
    ASSERT_GE(CurrentSale.NewInvoice(), 0);
    CurrentSale.Open = 1;
    CurrentSale.Total = 12.5f;
    const int32_t invoice = CurrentSale.InvoiceNumber;
    const std::string settings = FieldText(LocalSet.LocalFilePath);
    // Deleted so that its presence at the end shows it was written again in between.
    std::filesystem::remove(settings);
    Driver.OnDialog(IDD_SALES_MONITOR, [&](CWindowProbe& m) {
        EXPECT_EQ(m.Caption(), "Monitor Today's Sales");
        ASSERT_TRUE(m.SavePng(Png("sales_monitor")));
        m.Click(IDOK);
    });
    Open([&](CWindowProbe& d) {
        AskedRights.clear();
        d.Click(IDC_MC_MONITOR);
        EXPECT_EQ(AskedRights, std::vector<int>{95});
        d.Click(IDOK);
    });
    // Without this check the test could pass even if the monitor never opened, as the callback's
    // expectations would simply not run.
    EXPECT_NE(std::find(Driver.DialogsShown().begin(), Driver.DialogsShown().end(), IDD_SALES_MONITOR),
              Driver.DialogsShown().end());
    // Reads into a separate object, so the total comes from storage and not from the sale still in
    // memory.
    CSale stored;
    ASSERT_TRUE(stored.ReadInvoice(invoice));
    EXPECT_FLOAT_EQ(stored.Total, 12.5f);
    EXPECT_TRUE(Exists(settings));
}

}  // namespace
