// The report windows ("Summary" with its pie chart, the large "Summary") and "Date Range".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/listview.h"
#include "platform/locale.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reportview/date_range.h"
#include "reportview/report_text.h"
#include "reportview/sales_range.h"
#include "reportview/summary.h"
#include "reportview/summary_lrg.h"
#include "resources/mailsend.h"
#include "resources/report_windows.h"
#include "sale/sale.h"
#include "store/globalsettings.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/datetext.h"
#include "web/mail_send.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
const char* const kPagePrinter = "Report page printer";

CDateTime Day(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return CDateTime::FromParts(y, m, d, h, mi, s); }

// The screen the test runs on (TILLORA_SCREEN), for the PNG names.
std::string Png(const std::string& name) {
    const char* screen = std::getenv("TILLORA_SCREEN");
    return std::filesystem::absolute(name + "_" + (screen ? screen : "default") + ".png").string();
}

// Numbers and dates as en_US writes them.
class ReportText : public ::testing::Test {
protected:
    // The locale holds for the whole process, so TearDown gives it back for the tests that follow.
    void SetUp() override { SetUserLocale("en_US"); }
    void TearDown() override { SetUserLocale(""); }
};
using DateRange = ReportText;

class ReportWindowTest : public DataFolderTest {
protected:
    void TearDown() override {
        SetUserLocale("");
        DataFolderTest::TearDown();
    }
    // The base goes first because Head and GlobalSettings are saved into the folder it prepares.
    // Both are reset and saved so that choices stored by an earlier test do not show; the report
    // font is set in memory alone.
    void SetUp() override {
        DataFolderTest::SetUp();
        SetUserLocale("en_US");
        Head = CHead();
        ASSERT_EQ(Head.Save(), 0);
        GlobalSettings = CGlobalSettings();
        GlobalSettings.Save();
        SetFieldText(LocalSet.ReportFont, "Arial");
    }
    static CListCtrl* List(CWindowProbe& d) { return dynamic_cast<CListCtrl*>(d.Window()->GetDlgItem(IDC_SUMMARY_LIST)); }
    // Drops the empty cells at the end of a row but keeps those before text: a dashed row stays
    // {"", "______", "______"}, while a blank row becomes an empty vector.
    static Rows ShownRows(CWindowProbe& d, int columns) {
        Rows rows;
        for (int r = 0; r < d.RowCount(IDC_SUMMARY_LIST); ++r) {
            std::vector<std::string> cells;
            for (int c = 0; c < columns; ++c) cells.push_back(d.RowText(IDC_SUMMARY_LIST, r, c));
            while (!cells.empty() && cells.back().empty()) cells.pop_back();
            rows.push_back(cells);
        }
        return rows;
    }
    // The text a window works on: the lead line, the store's header and then the title. It reads
    // Head at the time of the call, so Head must already hold what the window will see.
    static std::string Composed(const std::string& title) {
        return ReportLeadLine() + "\r\n" + Head.ReportHeaderText() + "\r\n" + title;
    }
    CUiDriver Driver;
};

// ---- the texts as the windows read them ----

TEST_F(ReportText, CaptionsEndAtTabsOrTheLineEndAndStopAtTen) {
    // Blanks around a caption go, and of twelve captions the first ten are kept.
    const struct {
        const char* Header;
        std::vector<std::string> Captions;
    } kCases[] = {
        {"Beskrivelse\tTotal\r\n", {"Beskrivelse", "Total"}},
        {" Ekspedient \tSalg\tTotal\t", {"Ekspedient", "Salg", "Total"}},
        {"a\tb", {"a"}},  // a last caption without its TAB or LF is lost
        {"", {}},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\r\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const auto& c : kCases) EXPECT_EQ(ReportCaptions(c.Header), c.Captions) << c.Header;
}

TEST_F(ReportText, RowsSplitIntoCellsAsEachWindowReadsThem) {
    // In the small window a cell beyond the last column starts a new row: with two columns, a, b,
    // c gives {a, b} and {c}. In the large one a TAB after the last column does the same, so Ann's
    // line with three TABs is followed by a blank row. With no columns there are no rows. A page
    // mark becomes one blank row, or two when a TAB follows it, and ln marks are removed in the
    // first cell but kept in the second.
    const struct {
        const char* Body;
        int Columns;
        bool Large;
        Rows Expected;
    } kCases[] = {
        {"a\tb\tc\r\n", 2, false, {{"a", "b"}, {"c"}}},
        {"a\tb\r\nlast line", 2, false, {{"a", "b"}}},  // text after the last LF is not shown
        {"\r\n x \r\n", 2, false, {{""}, {"x"}}},
        {"a\r\nb\tc\td\te\r\n", 0, false, {}},
        {"Ann\t3.00\t12.32\t\r\nBo\t2.00\t47.35\t\r\n\t__\t__--\r\nTotal\t5.00\t59.67\t\r\n", 3, true,
         {{"Ann", "3.00", "12.32"}, {""}, {"Bo", "2.00", "47.35"}, {""}, {"", "______", "______"},
          {"Total", "5.00", "59.67"}, {""}}},
        {"<ln>Payments during period</ln>\t<ln>x</ln>\r\n<page>\r\nA\t1\r\n<page>\t\r\nB\t2\r\n", 3, true,
         {{"Payments during period", "<ln>x</ln>"}, {""}, {"A", "1"}, {""}, {""}, {"B", "2"}}},
    };
    for (const auto& c : kCases) {
        const Rows rows = ReportRows(c.Large ? std::string(c.Body) : ShownMarks(c.Body), c.Columns, c.Large);
        EXPECT_EQ(rows, c.Expected) << c.Body;
    }
    // The dash pair that ends a marked line vanishes, and each double underscore becomes six.
    EXPECT_EQ(ShownMarks("\t__\t__--\r\n"), "\t______\t______\r\n");
}

TEST_F(ReportText, CaptionBoxSaveTextAndFileName) {
    // For the caption box the TAB and underscore marks go altogether, where the list shows them as
    // lines.
    EXPECT_EQ(CaptionBoxText("Sales\r\nTotals\t__\t__--\r\n"), "Sales\r\nTotals\r\n");
    EXPECT_EQ(CaptionBoxText("a--b\r\n"), "a--b\r\n") << "only dashes before a line end go";
    const struct {
        const char* Text;
        const char* Saved;
    } kCases[] = {
        {"Sales Total:    19.70    \r\n", "Sales Total: 19.70 \r\n"},
        {"A \t B", "A\tB"},
        {"A  \t\t  B\t", "A\t\tB\t"},
        {"", ""},
    };
    // A run of spaces shrinks to one, and spaces beside a TAB go entirely, but each TAB stays
    // because it separates columns: two TABs remain two.
    for (const auto& c : kCases) EXPECT_EQ(CollapseBlanks(c.Text), c.Saved) << c.Text;
    // Dashes and not slashes, which a Windows file name cannot hold; day and month have no leading
    // zero.
    EXPECT_EQ(ReportFileName(Day(2026, 3, 5, 14, 2, 0)), "Reports 3-5-2026.txt");
}

// ---- the date arithmetic of "Date Range" ----

TEST_F(DateRange, PresetsGiveTheirDaysAndTheDayTimesBoundThePeriod) {
    // Just the time of these counts, as the case with day times on other dates shows; PeriodBounds
    // puts it on the days that PresetDays gives.
    const CDateTime midnight = Day(2026, 1, 1, 0, 0), lastMinute = Day(2026, 1, 1, 23, 59, 59);
    // An end of day earlier than the start belongs to the next day: 6:00 to 2:00 on 5 March ends
    // on 6 March at 2:00:59. The end minute counts in full, hence the 59 seconds. "Last 7 days"
    // includes today, so from 10 March it reaches back to 4 March, and 30 days reach back to 9
    // February (20 days of February and 10 of March).
    const struct {
        const char* Name;
        int Preset;
        CDateTime Today;
        CDateTime StartOfDay, EndOfDay;
        CDateTime From, To;
    } kCases[] = {
        {"all dates", kPresetAllDates, Day(2026, 3, 10), midnight, lastMinute, Day(2026, 3, 2), Day(2999, 12, 31, 23, 59, 59)},
        {"today after midnight", kPresetToday, Day(2026, 3, 5), Day(2020, 1, 1, 6, 0), Day(2020, 1, 1, 2, 0),
         Day(2026, 3, 5, 6, 0, 0), Day(2026, 3, 6, 2, 0, 59)},
        {"day times on other dates", kPresetToday, Day(2026, 3, 5), Day(2026, 9, 9, 6, 0), Day(2020, 1, 1, 2, 0),
         Day(2026, 3, 5, 6, 0, 0), Day(2026, 3, 6, 2, 0, 59)},
        {"last 7 days", kPresetLast7Days, Day(2026, 3, 10), midnight, lastMinute, Day(2026, 3, 4), Day(2026, 3, 10, 23, 59, 59)},
        {"last 30 days", kPresetLast30Days, Day(2026, 3, 10), midnight, lastMinute, Day(2026, 2, 9), Day(2026, 3, 10, 23, 59, 59)},
        {"leap February", kPresetThisMonth, Day(2028, 2, 14), midnight, lastMinute, Day(2028, 2, 1), Day(2028, 2, 29, 23, 59, 59)},
        {"February", kPresetThisMonth, Day(2027, 2, 14), midnight, lastMinute, Day(2027, 2, 1), Day(2027, 2, 28, 23, 59, 59)},
        {"yesterday over new year", kPresetYesterday, Day(2027, 1, 1), midnight, lastMinute, Day(2026, 12, 31),
         Day(2026, 12, 31, 23, 59, 59)},
        {"this year", kPresetThisYear, Day(2026, 7, 4), Day(2026, 1, 1, 8, 30), Day(2026, 1, 1, 17, 15),
         Day(2026, 1, 1, 8, 30), Day(2026, 12, 31, 17, 15, 59)},
    };
    for (const auto& c : kCases) {
        CDateTime first, last, from, to;
        // The third argument is the day of the first sale, where "all dates" starts; the other
        // expected periods do not depend on it.
        PresetDays(c.Preset, c.Today, Day(2026, 3, 2), first, last);
        PeriodBounds(first, last, c.StartOfDay, c.EndOfDay, from, to);
        EXPECT_NEAR(from.Value, c.From.Value, 1e-7) << c.Name << ": " << FormatDateTime(from, 4);
        EXPECT_NEAR(to.Value, c.To.Value, 1e-7) << c.Name << ": " << FormatDateTime(to, 4);
    }
    EXPECT_EQ(PeriodText(Day(2026, 3, 2), Day(2999, 12, 31, 23, 59, 59)), "3/2/2026, 12:00:00 AM - 12/31/2999, 11:59:59 PM");
}

// ---- "Summary" ----

// A category summary: two categories charted, a third with nothing sold.
struct CategoryReport {
    CChartTable Chart;
    std::string Title = "Kategori Salg\r\n";
    std::string Header = "Beskrivelse\tTotal\r\n";
    std::string Body;
    // The values add up to 30, so the first entry takes 10 / 30 of the circle, 120 degrees, and
    // the second the other 240. Clear has to run first because the loop adds to Total.
    CategoryReport() {
        Chart.Clear();
        SetFieldText(Chart.Title, "Kategori Chart");
        const char* labels[] = {"Drinks", "Snacks", "no category"};
        const float values[] = {10, 20, 0};
        for (int n = 0; n < 3; ++n) {
            SetFieldText(Chart.Labels[n], labels[n]);
            Chart.Values[n] = values[n];
            Chart.Total += values[n];
        }
        Chart.Count = 3;
        Body = "Drinks:\r\nList Price\t10.00\r\n";
        // Makes rows 2 to 23 with row 7 blank; the percentages then take rows 24 to 27, which
        // gives the 28 rows the test expects.
        for (int n = 2; n < 24; ++n) Body += n == 7 ? "\r\n" : "Line " + std::to_string(n) + "\t" + std::to_string(n) + ".00\r\n";
        Body += "Sales Percentages:\r\nDrinks\t33.33\r\nSnacks\t66.67\r\nno category\t0.00\r\n";
    }
};

// Stands for the caller of the window: loads the slot's widths and landscape choice, runs it, and
// stores what it leaves, whichever way it closed. A failed assertion returns before the next step,
// so no window opens for a slot that could not be read.
void RunSummary(CSummary& summary, int slot) {
    int widths[kLayoutListColumns], landscape = 0;
    ASSERT_TRUE(GlobalSettings.GetColumns(slot, widths, landscape));
    for (int n = 0; n < kLayoutListColumns; ++n) summary.Widths[n] = static_cast<uint8_t>(widths[n]);
    summary.Landscape = static_cast<uint8_t>(landscape);
    summary.DoModal();
    for (int n = 0; n < kLayoutListColumns; ++n) widths[n] = summary.Widths[n];
    ASSERT_TRUE(GlobalSettings.SetColumns(slot, widths, summary.Landscape));
}

bool IsDark(COLORREF c) { return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40; }

// Both corners belong to the area, and one exact match is enough. That suits the labels, where
// text covers part of the white box.
bool AnyPixel(const CBitmap& image, int x0, int y0, int x1, int y1, COLORREF colour) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (image.GetPixel(x, y) == colour) return true;
    return false;
}

TEST_F(ReportWindowTest, SummaryShowsTheCaptionTheColumnsTheRowsAndThePie) {
    CategoryReport report;
    CSummary summary;
    summary.Aligns[1] = 2;
    summary.Title = report.Title;
    summary.Header = report.Header;
    summary.Body = report.Body;
    summary.Chart = &report.Chart;
    int charWidth = 0;
    Driver.OnDialog(IDD_SUMMARY, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Kategori Chart");
        EXPECT_EQ(d.Text(IDC_SUMMARY_CHART_TITLE), "Kategori Chart");
        EXPECT_EQ(d.Text(IDC_SUMMARY_CAPTION), Composed(report.Title));
        charWidth = d.As<CSummary>()->CharWidth;
        CListCtrl* list = List(d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetColumnCount(), 2);
        EXPECT_EQ(list->GetColumnWidth(0), 25 * charWidth);
        EXPECT_EQ(list->GetColumnWidth(1), 8 * charWidth);
        const Rows rows = ShownRows(d, 2);
        ASSERT_EQ(rows.size(), 28u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Drinks:"}));
        EXPECT_EQ(rows[1], (std::vector<std::string>{"List Price", "10.00"}));
        EXPECT_TRUE(rows[7].empty());
        EXPECT_EQ(rows[24], (std::vector<std::string>{"Sales Percentages:"}));
        EXPECT_EQ(rows[27], (std::vector<std::string>{"no category", "0.00"}));
        ExpectTidyWindow(d, IDD_SUMMARY, "Summary");
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 768 - 40);
        const std::string png = Png("summary_chart");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        // Seen from the centre (522, 267) this point lies 57 right and 100 up, near 60 degrees,
        // the middle of the first slice. The next lies 58 left and 99 down, near 240 degrees, the
        // middle of the second. Slices run anticlockwise from the right.
        EXPECT_EQ(image.GetPixel(579, 167), RGB(255, 0, 0)) << "the first slice, up to 120 degrees";
        EXPECT_EQ(image.GetPixel(464, 366), RGB(255, 174, 0)) << "the second slice";
        EXPECT_TRUE(IsDark(image.GetPixel(636, 401))) << "the shadow, 3 pixels right of and below the pie";
        // The labels' white boxes stand on the slices at their two distances.
        EXPECT_TRUE(AnyPixel(image, 600, 113, 608, 121, RGB(255, 255, 255)));
        EXPECT_TRUE(AnyPixel(image, 423, 420, 431, 428, RGB(255, 255, 255)));
        EXPECT_TRUE(d.DragColumnDivider(IDC_SUMMARY_LIST, 0, 50));
        d.Click(IDOK);
    });
    RunSummary(summary, 0x1d);
    ASSERT_GT(charWidth, 0);
    // With a character width of 7 the 50 pixels become (50 + 6) / 7 = 8 characters, where plain
    // division would give 7 and cut the column short.
    EXPECT_EQ(summary.Widths[0], (50 + charWidth - 1) / charWidth) << "dragged widths are rounded up";
    EXPECT_EQ(summary.Widths[1], 8);
    // The stored widths take one byte a column and ten a slot, so slot 0x1d (29) starts at 376 +
    // 290 = 666.
    EXPECT_EQ(ValueAt<uint8_t>(ReadBytes(DataPath("Defaults.tlr")), 376 + 0x1d * 10), summary.Widths[0]);
}

TEST_F(ReportWindowTest, SummaryWithoutAChartIsNarrowedToTheListAndCentred) {
    CategoryReport report;
    // A count of 0 narrows the window and names it "Summary". With entries but a total of 0 or
    // less the chart's title stays, yet no slice or label is drawn, since shares of such a total
    // have no meaning.
    const struct {
        const char* Name;
        int Count;
        float Total;
    } kCases[] = {{"no chart", 0, 30}, {"a total of 0", 3, 0}, {"a negative total", 3, -5}};
    for (const auto& c : kCases) {
        report.Chart.Count = c.Count;
        report.Chart.Total = c.Total;
        CSummary summary;
        summary.Header = "a\tb\r\n";
        summary.Body = "a\tb\tc\r\n\t__\t__--\r\n";
        summary.Chart = &report.Chart;
        // Set again for each case, because RunSummary writes widths back to the slot.
        GlobalSettings.ListWidths[0x1d][0] = 0;
        GlobalSettings.ListWidths[0x1d][1] = 201;
        Driver.OnDialog(IDD_SUMMARY, [&](CWindowProbe& d) {
            const int charWidth = d.As<CSummary>()->CharWidth;
            EXPECT_EQ(List(d)->GetColumnWidth(0), charWidth) << "a stored 0 shows one 0 wide";
            EXPECT_EQ(List(d)->GetColumnWidth(1), 8 * charWidth);
            // Rows break at the two columns of the header, so the dashed line with its empty first
            // cell also takes two rows.
            EXPECT_EQ(ShownRows(d, 2), (Rows{{"a", "b"}, {"c"}, {"", "______"}, {"______"}})) << c.Name;
            const std::string png = Png(std::string("summary_") + (c.Count ? "zero_total" : "narrow"));
            ASSERT_TRUE(d.SavePng(png));
            CBitmap image;
            ASSERT_TRUE(image.LoadFile(png));
            if (c.Count == 0) {
                EXPECT_EQ(d.Caption(), "Summary");
                CRect window, list;
                d.Window()->GetWindowRect(&window);
                list = d.ControlRect(IDC_SUMMARY_LIST);
                // The list's right edge plus a margin of 10 pixels gives the narrowed width, and
                // the window is centred on the work area by that width.
                EXPECT_EQ(window.Width(), list.right + 10);
                EXPECT_EQ(window.left, (GetWorkArea().Width() - window.Width()) / 2);
            } else {
                EXPECT_EQ(d.Caption(), "Kategori Chart") << c.Name;
                EXPECT_FALSE(AnyPixel(image, 560, 150, 600, 200, RGB(255, 0, 0))) << c.Name << ": no slices";
                EXPECT_FALSE(AnyPixel(image, 600, 113, 608, 121, RGB(255, 255, 255))) << c.Name << ": no labels";
            }
            d.Key(VK_ESCAPE);
        });
        RunSummary(summary, 0x1d);
        EXPECT_EQ(summary.Widths[1], 8) << "a width above 200 is kept as 8";
    }
}

TEST_F(ReportWindowTest, TheChartLeavesOutEntriesOfNothingAndGoesRoundTheColours) {
    CChartTable chart;
    chart.Clear();
    SetFieldText(chart.Title, "Many");
    chart.Count = 16;
    for (int n = 0; n < 16; ++n) {
        SetFieldText(chart.Labels[n], "E" + std::to_string(n));
        chart.Values[n] = n == 1 ? 0.0f : 1.0f;  // 15 slices of 24 degrees; entry 1 draws none
        chart.Total += chart.Values[n];
    }
    CSummary summary;
    summary.Header = "a\tb\r\n";
    summary.Chart = &chart;
    Driver.OnDialog(IDD_SUMMARY, [&](CWindowProbe& d) {
        const std::string png = Png("summary_many");
        ASSERT_TRUE(d.SavePng(png));
        CBitmap image;
        ASSERT_TRUE(image.LoadFile(png));
        // Slice k spans 24k to 24(k + 1) degrees around the coloured pie's centre (522, 267).
        auto at = [&](int slice) {
            // Samples the middle of a slice, 100 pixels from the centre: slice 0 at 12 degrees,
            // slice 12 at 300. The sine is subtracted because pixel rows count downwards.
            const double middle = (24.0 * slice + 12.0) * M_PI / 180.0;
            return image.GetPixel(522 + static_cast<int>(std::cos(middle) * 100), 267 - static_cast<int>(std::sin(middle) * 100));
        };
        EXPECT_EQ(at(0), RGB(255, 0, 0));
        EXPECT_EQ(at(1), RGB(255, 174, 0)) << "the entry of nothing takes no colour";
        // Slice 12 is entry 13, as the empty entry 1 has no slice. The thirteenth colour is the
        // last before the first comes round again.
        EXPECT_EQ(at(12), RGB(180, 128, 48));
        EXPECT_EQ(at(13), RGB(255, 0, 0)) << "the 14th slice takes the first colour again";
        d.Click(IDOK);
    });
    summary.DoModal();
}

// ---- the large "Summary" ----

const char* const kCashierTitle = "Ekspedient salg\r\nTotals\t__\t__--\r\n";
// The first line holds the captions and the rest the rows. Rows ending in a TAB give the blank
// rows expected below, and the dashed row without one gives none.
const char* const kCashierText =
    "Ekspedient\tSalg\tTotal\r\n"
    "Ann\t3.00\t12.32\t\r\nBo\t2.00\t47.35\t\r\n\t__\t__--\r\nTotal\t5.00\t59.67\t\r\n";

TEST_F(ReportWindowTest, LargeSummaryShowsTheSlotsWidthsAndKeepsLandscapeHoweverItCloses) {
    Driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Summary");
        const std::string caption = d.Text(IDC_SUMMARY_CAPTION);
        EXPECT_EQ(caption, CaptionBoxText(Composed(kCashierTitle)));
        EXPECT_TRUE(caption.ends_with("\r\nTotals\r\n")) << caption;
        const int charWidth = d.As<CSummaryLrg>()->CharWidth;
        CListCtrl* list = List(d);
        ASSERT_NE(list, nullptr);
        const int widths[] = {20, 9, 12};
        for (int n = 0; n < 3; ++n) EXPECT_EQ(list->GetColumnWidth(n), widths[n] * charWidth) << n;
        EXPECT_EQ(d.Checked(IDC_SUMMARY_LANDSCAPE), 1);
        EXPECT_EQ(ShownRows(d, 3), (Rows{{"Ann", "3.00", "12.32"}, {}, {"Bo", "2.00", "47.35"}, {}, {"", "______", "______"},
                                         {"Total", "5.00", "59.67"}, {}}));
        // The caption box ends where the list begins: rounding to pixels may let them touch.
        ExpectTidyWindow(d, IDD_SUMMARY_LRG, "Summary large", {IDC_SUMMARY_CAPTION});
        EXPECT_LE(d.ControlRect(IDC_SUMMARY_CAPTION).bottom, d.ControlRect(IDC_SUMMARY_LIST).top + 1);
        EXPECT_LE(d.ClientSize().cx, 1024);
        EXPECT_LE(d.ClientSize().cy, 768 - 40);
        EXPECT_TRUE(d.SavePng(Png("summary_large")));
        // Changes both settings before Esc, so the checks after it can tell them apart: the
        // landscape choice is stored, the dragged width is not.
        d.Check(IDC_SUMMARY_LANDSCAPE, false);
        EXPECT_TRUE(d.DragColumnDivider(IDC_SUMMARY_LIST, 0, 50));
        d.Key(VK_ESCAPE);
    });
    ShowSummaryLarge(kCashierTitle, kCashierText, 0x07);
    // Read from the file and not from GlobalSettings, so the checks cover the save. Slot 7's
    // widths start at 376 + 70 = 446.
    const std::vector<uint8_t> stored = ReadBytes(DataPath("Defaults.tlr"));
    EXPECT_EQ(ValueAt<uint8_t>(stored, 223), 0) << "the landscape choice is kept after Esc";
    EXPECT_EQ(ValueAt<uint8_t>(stored, 376 + 7 * 10), 20) << "Esc keeps the widths read";
}

TEST_F(ReportWindowTest, LargeSummarySavesCopiesMailsAndPrintsTheWholeText) {
    // An A4 page at 300 dots per inch.
    AddPagePrinter(kPagePrinter, 2480, 3508, 300);
    // The title goes in with its marks, not as the caption box shows it; saving, copying and
    // mailing all work on this text.
    const std::string whole = Composed(kCashierTitle) + kCashierText;
    const std::string saved = DataPath("saved.txt");
    Driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        // Each answer is set before the click that opens the dialog, as the nested window runs
        // inside that click.
        Driver.OnFileDialog([&](const CFileDialog& dialog) {
            EXPECT_FALSE(dialog.OpenFile);
            EXPECT_EQ(dialog.FileName, ReportFileName(CDateTime::Now()));
            EXPECT_EQ(dialog.Filter, "Reports (*.txt)|*.txt|All Files (*.*)|*.*||");
            EXPECT_TRUE(dialog.Flags & OFN_OVERWRITEPROMPT);
            return saved;
        });
        d.Click(IDC_SUMMARY_SAVE);
        EXPECT_EQ(ReadText(saved), CollapseBlanks(whole)) << "the marks stay; nothing is added";

        // The folder does not exist, so creating the file fails and one message is shown. The
        // cancelled dialog after it returns an empty name and shows none, hence the single message
        // box counted at the end.
        Driver.OnFileDialog([&](const CFileDialog&) { return DataPath("no/such/folder/r.txt"); });
        Driver.ExpectMessageBox("File Error\n\nCould not create file.", IDOK);
        d.Click(IDC_SUMMARY_SAVE);
        Driver.OnFileDialog([&](const CFileDialog&) { return std::string(); });
        d.Click(IDC_SUMMARY_SAVE);  // cancelled: nothing happens

        d.Click(IDC_SUMMARY_COPY);
        EXPECT_EQ(GetClipboardText(), whole);

        Driver.OnDialog(IDD_MAILSEND, [&](CWindowProbe& mail) {
            EXPECT_EQ(mail.As<CMailSend>()->Closing, whole);
            mail.Click(IDCANCEL);
        });
        d.Click(IDC_SUMMARY_EMAIL);

        // Printing comes after the copy and mail checks because it turns the line ends of the held
        // text into LF; the save that follows makes this visible.
        Driver.OnPrintDialog([](CPrintDialog&) { return std::string(kPagePrinter); });
        d.Click(IDC_SUMMARY_PRINT);
        EXPECT_EQ(PrintedDocuments(kPagePrinter).size(), 1u);
        Driver.OnFileDialog([&](const CFileDialog&) { return saved; });
        d.Click(IDC_SUMMARY_SAVE);
        const std::string after = ReadText(saved);
        EXPECT_EQ(after.find('\r'), std::string::npos) << "after Print the lines end in LF alone";
        EXPECT_TRUE(d.IsVisible(IDC_SUMMARY_LIST)) << "the window stays open";
        d.Click(IDOK);
    });
    ShowSummaryLarge(kCashierTitle, kCashierText, 0x07);
    EXPECT_EQ(Driver.MessageBoxTexts().size(), 1u);
}

TEST_F(ReportWindowTest, AnHtmlMessageCarriesTheReportAsText) {
    // With HTML mail on, the special characters of the report are escaped, so the b in angle
    // brackets arrives as text and not as bold type.
    Head.MailHtmlBody = 1;
    Driver.OnDialog(IDD_SUMMARY_LRG, [&](CWindowProbe& d) {
        Driver.OnDialog(IDD_MAILSEND, [&](CWindowProbe& mail) {
            const std::string closing = mail.As<CMailSend>()->Closing;
            EXPECT_NE(closing.find("A &lt;b&gt; &amp; C"), std::string::npos) << closing;
            EXPECT_EQ(closing.find("<b>"), std::string::npos) << closing;
            mail.Click(IDCANCEL);
        });
        d.Click(IDC_SUMMARY_EMAIL);
        d.Click(IDOK);
    });
    ShowSummaryLarge("A <b> & C\r\n", "x\ty\r\n", 0x07);
}

// ---- "Date Range" ----

class SalesRangeTest : public ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        Head.ProductCapacity = 1000;
        ReadInvoiceCount(InvoiceCount);
    }
    // The time is set after NewInvoice and before Save, so that the given date is the one stored
    // with the sale.
    static void AddInvoice(const CDateTime& date) {
        CSale sale;
        ASSERT_GE(sale.NewInvoice(), 0);
        sale.SaleTime = date;
        sale.Total = 10;
        ASSERT_GE(sale.Save(), 0);
    }
    // Reads the time out of the settings file itself, so it shows what was saved and not what Head
    // holds in memory. The bytes are copied because the offset need not be aligned; a file that is
    // too short gives the default time.
    CDateTime StoredTime(size_t offset) const {
        CDateTime t{};
        const std::vector<uint8_t> bytes = ReadBytes(DataPath("Retail.pos"));
        if (offset + sizeof t <= bytes.size()) std::memcpy(&t, bytes.data() + offset, sizeof t);
        return t;
    }
    static std::string TimeOf(const CDateTime& t) {
        CDateTime::Parts p;
        if (!t.GetParts(p)) return "invalid";
        return std::to_string(p.Hour) + ":" + std::to_string(p.Minute);
    }
};

TEST_F(SalesRangeTest, OpensOnAllDatesFromTheFirstSaleAndOkTakesATypedTime) {
    // The range starts on the day of this earlier sale but at the start of day, so 15:04 becomes
    // midnight.
    AddInvoice(Day(2026, 3, 2, 15, 4));
    AddInvoice(Day(2026, 4, 1, 9, 0));
    CSalesRange range;
    Driver.OnDialog(IDD_SALES_RANGE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Date Range");
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), "3/2/2026, 12:00:00 AM - 12/31/2999, 11:59:59 PM");
        EXPECT_EQ(d.Checked(IDC_SR_ALL_DATES), 1);
        ExpectTidyWindow(d, IDD_SALES_RANGE, "Date Range");
        EXPECT_TRUE(d.SavePng(Png("date_range")));
        // The text stays as it was, but OK still takes 7:30 into the range's start and saves it as
        // the start of day.
        d.SetDate(IDC_SR_START_OF_DAY, Day(2026, 3, 2, 7, 30));
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), "3/2/2026, 12:00:00 AM - 12/31/2999, 11:59:59 PM")
            << "a time alone does not recompute";
        d.Click(IDOK);
    });
    ASSERT_EQ(range.DoModal(), IDOK);
    EXPECT_NEAR(range.Start.Value, Day(2026, 3, 2, 7, 30, 0).Value, 1e-7);
    EXPECT_NEAR(range.End.Value, Day(2999, 12, 31, 23, 59, 59).Value, 1e-7);
    EXPECT_EQ(TimeOf(StoredTime(12480)), "7:30");
}

TEST_F(SalesRangeTest, PresetsAndDayChangesRecomputeAndStoreOnlyTheDayTimes) {
    // A business day from 6:00 to 2:00 the next morning, so a period ends one date later than its
    // last day.
    Head.StartOfDay = Day(2026, 1, 1, 6, 0);
    Head.EndOfDay = Day(2026, 1, 1, 2, 0);
    ASSERT_EQ(Head.Save(), 0);
    const CDateTime today = CDateTime::Now().DateOnly();
    // Computes the text with the functions tested above. No sale is stored, so the first-sale day
    // is today as well.
    auto expected = [&](int preset) {
        CDateTime first, last, from, to;
        PresetDays(preset, today, today, first, last);
        PeriodBounds(first, last, Day(2026, 1, 1, 6, 0), Day(2026, 1, 1, 2, 0), from, to);
        return PeriodText(from, to);
    };
    CSalesRange range;
    range.Preset = kPresetToday;
    Driver.OnDialog(IDD_SALES_RANGE, [&](CWindowProbe& d) {
        EXPECT_EQ(d.Checked(IDC_SR_ALL_DATES + kPresetToday), 1);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), expected(kPresetToday));
        // Another register changes the store settings meanwhile.
        std::vector<uint8_t> stored = ReadBytes(DataPath("Retail.pos"));
        // Changes one byte in the file while Head keeps the old value. Saving all of Head from the
        // dialog would overwrite the 14, so just the day times may be written.
        stored[offsetof(CHead, ReportFontSize)] = 14;
        WriteBytes(DataPath("Retail.pos"), stored);
        for (int preset : {kPresetLast7Days, kPresetThisMonth, kPresetThisYear, kPresetYesterday}) {
            d.Click(IDC_SR_ALL_DATES + preset);
            EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), expected(preset)) << preset;
        }
        // A typed time goes back to the one held when "All Dates" is chosen.
        d.SetDate(IDC_SR_START_OF_DAY, Day(2026, 1, 1, 9, 15));
        d.Click(IDC_SR_ALL_DATES);
        EXPECT_EQ(d.Text(IDC_SR_RANGE_TEXT), expected(kPresetAllDates));
        // Choosing a day recomputes at once: 1 May 2027 with an end of 2:00 gives 2 May, 2:00:59.
        d.SetDate(IDC_SR_LAST_DAY, Day(2027, 5, 1));
        EXPECT_TRUE(d.Text(IDC_SR_RANGE_TEXT).ends_with(" - 5/2/2027, 2:00:59 AM")) << d.Text(IDC_SR_RANGE_TEXT);
        EXPECT_EQ(TimeOf(StoredTime(12480)), "6:0");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(range.DoModal(), IDCANCEL);
    const std::vector<uint8_t> stored = ReadBytes(DataPath("Retail.pos"));
    EXPECT_EQ(stored[offsetof(CHead, ReportFontSize)], 14) << "the other register's change survives";
    EXPECT_EQ(TimeOf(StoredTime(12480)), "6:0");
    EXPECT_EQ(TimeOf(StoredTime(12492)), "2:0");
}

}  // namespace
