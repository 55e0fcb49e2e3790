// The progress window: modeless, in front of every other window, two bars with 32-bit ranges.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/progress.h"
#include "customers/customer_list.h"
#include "platform/dc.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "resources/customer_list.h"
#include "resources/progress.h"
#include "store/customers/customer_fixture.h"
#include "store/head.h"
#include "store/products.h"
#include "store/stock.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Looks the window up afresh on each call, so a null result is how the tests see that it is gone.
CWnd* ProgressWindow() { return CTestDriver::FindWindow(IDD_PROGRESS); }

TEST(Progress, OpensAtOnceTopMostWithItsBarsHidden) {
    CUiDriver driver;
    CProgressDlg progress;
    CWnd* w = ProgressWindow();
    // Has to stop the test here, since the probe and the checks below use the pointer.
    ASSERT_NE(w, nullptr);
    CWindowProbe probe(w);
    EXPECT_TRUE(w->IsWindowVisible());
    EXPECT_TRUE(w->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(probe.Caption(), "Progress");
    EXPECT_FALSE(probe.IsVisible(IDC_PROGRESS_UPPER));
    EXPECT_FALSE(probe.IsVisible(IDC_PROGRESS_LOWER));
}

TEST(Progress, StartShowsTheBarsGivenARangeAndKeepsTheTitleWhenNoneIsGiven) {
    CUiDriver driver;
    CProgressDlg progress;
    CWindowProbe probe(ProgressWindow());
    // A range of 0 leaves that bar as it is: this call shows the upper bar only, and the next one
    // adds the lower bar without hiding the upper. An empty caption leaves the title alone in the
    // same way.
    progress.Start(100, 0, "");
    EXPECT_EQ(probe.Caption(), "Progress");
    EXPECT_TRUE(probe.IsVisible(IDC_PROGRESS_UPPER));
    EXPECT_FALSE(probe.IsVisible(IDC_PROGRESS_LOWER));
    EXPECT_EQ(probe.ProgressRange(IDC_PROGRESS_UPPER), std::make_pair(0, 100));
    progress.Start(0, 50, "Scanning Invoices");
    EXPECT_EQ(probe.Caption(), "Scanning Invoices");
    EXPECT_TRUE(probe.IsVisible(IDC_PROGRESS_UPPER));
    EXPECT_TRUE(probe.IsVisible(IDC_PROGRESS_LOWER));
}

TEST(Progress, PositionsAboveZeroMoveTheirBarOnly) {
    CUiDriver driver;
    CProgressDlg progress;
    CWindowProbe probe(ProgressWindow());
    progress.Start(100, 100, "");
    // Zero means "do not touch this bar", so each call moves one bar: the upper stays at 30 while
    // the lower goes to 5.
    progress.SetPos(30, 0);
    progress.SetPos(0, 5);
    EXPECT_EQ(probe.ProgressPos(IDC_PROGRESS_UPPER), 30);
    EXPECT_EQ(probe.ProgressPos(IDC_PROGRESS_LOWER), 5);
    progress.SetPos(-1, 0);  // a bar is never set back through SetPos
    EXPECT_EQ(probe.ProgressPos(IDC_PROGRESS_UPPER), 30);
}

TEST(Progress, CountsAbove32767KeepTheirBar) {
    CUiDriver driver;
    CProgressDlg progress;
    CWindowProbe probe(ProgressWindow());
    // Both ranges are above 32,767, the largest signed 16-bit value, so a range or position cut to
    // 16 bits would fail here.
    progress.Start(65000, 120000, "");
    EXPECT_TRUE(probe.IsVisible(IDC_PROGRESS_UPPER));
    EXPECT_EQ(probe.ProgressRange(IDC_PROGRESS_LOWER), std::make_pair(0, 120000));
    // A long loop drives it step by step; the window keeps painting meanwhile.
    for (int i = 1; i <= 65000; ++i) progress.SetPos(i, i * 2 > 120000 ? 120000 : i * 2);
    // The lower position is capped at its range, which it reaches at step 60,000; it stays full
    // for the last 5,000 steps.
    EXPECT_EQ(probe.ProgressPos(IDC_PROGRESS_UPPER), 65000);
    // A smaller position above zero does move a bar back, here from 65,000 to 32,000. The 0 leaves
    // the lower bar full.
    progress.SetPos(32000, 0);
    std::string path = (std::filesystem::temp_directory_path() / "tillora-progress.png").string();
    ASSERT_TRUE(probe.SavePng(path));
    CBitmap shot;
    ASSERT_TRUE(shot.LoadFile(path));
    // The picture is already loaded into shot, so the file can go before the pixels are read.
    std::remove(path.c_str());
    // The upper bar is filled about half way (32,000 of 65,000), the lower one to the end.
    CRect upper = probe.ControlRect(IDC_PROGRESS_UPPER), lower = probe.ControlRect(IDC_PROGRESS_LOWER);
    int y = upper.CenterPoint().y;
    // Compares the points at one quarter and three quarters of the width. At about 49% the first
    // is filled and the second is not, so the colours differ; the full lower bar has the same
    // colour at both.
    EXPECT_NE(shot.GetPixel(upper.left + upper.Width() / 4, y), shot.GetPixel(upper.right - upper.Width() / 4, y));
    int ly = lower.CenterPoint().y;
    EXPECT_EQ(shot.GetPixel(lower.left + lower.Width() / 4, ly), shot.GetPixel(lower.right - lower.Width() / 4, ly));
}

TEST(Progress, TheWindowGoesWithTheObject) {
    CUiDriver driver;
    {
        CProgressDlg progress;
        ASSERT_NE(ProgressWindow(), nullptr);
    }
    EXPECT_EQ(ProgressWindow(), nullptr);
    CProgressDlg early;
    // The window is destroyed while its object lives on, so Start, SetPos and later the destructor
    // all run without a window.
    early.DestroyWindow();
    early.Start(10, 10, "After");  // nothing to show: no effect, no fault
    early.SetPos(5, 5);
    EXPECT_EQ(ProgressWindow(), nullptr);
}

// The store's long work under the window: a long update file steps the upper bar to its last line.
class ProgressStoreTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The capacity is set before the products are loaded, and leaves ample room for the ten
        // that the test adds.
        Head.ProductCapacity = 1000;
        EXPECT_EQ(LoadProducts(), "");
    }
};

TEST_F(ProgressStoreTest, ALongUpdateFileIsAppliedUnderTheProgressWindow) {
    for (int n = 0; n < 10; ++n) {
        CProduct product;
        SetFieldText(product.ItemNumber, "P" + std::to_string(n));
        ASSERT_TRUE(product.Add());
    }
    constexpr int kLines = 200000;
    std::string text = "Item#\tDescription\tQty\tCost\tPrice\n";
    // A line such as "P3, x, 1, 0, 0" with its tabs and line end takes 11 bytes, so 16 a line also
    // covers the heading and the text never has to grow.
    text.reserve(kLines * 16);
    // The item numbers go round P0 to P9, so each product gets 20,000 of the 200,000 lines, each
    // with a quantity of 1.
    for (int n = 0; n < kLines; ++n) text += "P" + std::to_string(n % 10) + "\tx\t1\t0\t0\n";
    WriteText(Root + "update.txt", text);

    CProgressDlg progress;
    CUpdateOutcome outcome;
    ASSERT_TRUE(ApplyUpdateFile(&outcome, &progress));
    // The window is still there after the work because progress belongs to the test, so its final
    // state can be read.
    CWnd* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    CWindowProbe probe(window);
    EXPECT_EQ(probe.Caption(), "Applying Update File");
    EXPECT_TRUE(probe.IsVisible(IDC_PROGRESS_UPPER));
    // The range counts the product lines only; the heading line is not among the 200,000.
    EXPECT_EQ(probe.ProgressRange(IDC_PROGRESS_UPPER), std::make_pair(0, kLines));
    EXPECT_EQ(probe.ProgressPos(IDC_PROGRESS_UPPER), kLines) << "stepped to the last line";
    EXPECT_EQ(outcome.Applied, kLines);
    CProduct p3;
    ASSERT_GE(p3.ReadByItemNumber("P3"), 0);
    // A new product starts without stock and each of its lines adds 1, which gives 20,000.
    EXPECT_FLOAT_EQ(p3.Stock, kLines / 10);
}

// Reset All Customers Balance works under the window: its bar runs to the customer count, and
// the picture is taken when it gets there.
struct CResetAllShot {
    std::string Caption;
    std::pair<int, int> Range;
    // Starts at -1 so that a picture never taken cannot pass for a bar at zero.
    int Pos = -1;
    bool Saved = false;
} ResetAllShot;

// Stands in for the progress window during the reset and records it at full range. The results go
// to the global ResetAllShot because this object is destroyed before the test can look at it.
class CShotProgress : public CProgressDlg {
public:
    using CProgressDlg::CProgressDlg;
    void Start(int32_t range1, int32_t range2, const std::string& caption) override {
        CProgressDlg::Start(range1, range2, caption);
        Range = range1;
    }
    void SetPos(int32_t pos1, int32_t pos2) override {
        // The base class moves the bar first, so the probe and the picture below see the new
        // position.
        CProgressDlg::SetPos(pos1, pos2);
        // Only the step that reaches the range is recorded, and only until a picture is saved:
        // with three customers, positions 1 and 2 return here and 3 goes on. Range is 0 until
        // Start runs, so Start has to come before any position.
        if (pos1 != Range || ResetAllShot.Saved) return;
        CWindowProbe probe(ProgressWindow());
        ResetAllShot.Caption = probe.Caption();
        ResetAllShot.Range = probe.ProgressRange(IDC_PROGRESS_UPPER);
        ResetAllShot.Pos = probe.ProgressPos(IDC_PROGRESS_UPPER);
        // When the variable is set, its value joins the file name, so runs with different values
        // keep separate pictures: "small" gives reset_all_progress_small.png. The file goes to the
        // working directory and stays there.
        const char* screen = std::getenv("TILLORA_SCREEN");
        const std::string name = std::string("reset_all_progress") + (screen ? std::string("_") + screen : "") + ".png";
        ResetAllShot.Saved = probe.SavePng(std::filesystem::absolute(name).string());
    }

private:
    int32_t Range = 0;
};

class ResetAllProgressTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        // The term table is global, so it is emptied before the default terms are built.
        TermTable = CTermTable();
        TermTable.BuildDefaultTerms();
    }
};

TEST_F(ResetAllProgressTest, TheBarRunsFromZeroToTheCustomerCountUnderTheWindowsOwnCaption) {
    for (const char* name : {"Ann", "Bob", "Cy"}) ASSERT_NE(AddCustomer(name), 0);
    // Clears what an earlier run in the same process left; a Saved still true would make SetPos
    // skip the recording.
    ResetAllShot = CResetAllShot();
    // The maker is global. It has to be in place before the command runs, because the progress
    // window is created during that command.
    SetProgressMaker([](CWnd* parent) { return std::make_unique<CShotProgress>(parent); });
    {
        CUiDriver driver;
        CCustomerList window;
        driver.OnDialog(IDD_CUSTOMER_LIST, [](CWindowProbe& d) {
            // The command does the whole reset before it returns, so the progress window must
            // already be gone on the next line.
            d.Command(ID_CL_RESET_ALL);
            EXPECT_EQ(ProgressWindow(), nullptr) << "the window goes when the work is done";
            d.Click(IDOK);
        });
        window.DoModal();
    }
    // Takes the maker out again so that later tests do not get CShotProgress.
    SetProgressMaker(nullptr);
    EXPECT_TRUE(ResetAllShot.Saved);
    EXPECT_EQ(ResetAllShot.Caption, "Progress");
    EXPECT_EQ(ResetAllShot.Range, std::make_pair(0, 3));
    EXPECT_EQ(ResetAllShot.Pos, 3);
}

}  // namespace
