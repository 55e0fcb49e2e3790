// Tools > Email Reports: today's chosen reports as one text file and one message to the report
// address, as HTML tables or with the file attached.
#include "recon/email_reports.h"

#include <mutex>

#include "inventory/stock_reports.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "recon/recon.h"
#include "reports/reports.h"
#include "sale/invoice_scans.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "terms/datetext.h"
#include "web/mail_send.h"

namespace {

constexpr int kFormatDateAndTime = 1;  // the "%c" of the file name

// The search goes on behind the inserted text, so a replacement that contains the sought text
// cannot loop. One pass can therefore leave matches behind: four spaces become two, and it takes
// ReplaceRepeatedly to get to one.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replaces until none is left, for the runs that shrink step by step.
void ReplaceRepeatedly(std::string& text, const std::string& from, const std::string& to) {
    while (text.find(from) != std::string::npos) ReplaceAll(text, from, to);
}

// One table row per line, its cells split at the tabs.
std::string Rows(const std::string& lines) {
    std::string rows;
    size_t start = 0;
    // A text ending in CR LF gives no empty row after it, since start then stands at the end.
    while (start < lines.size()) {
        size_t end = lines.find("\r\n", start);
        std::string line = lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ReplaceAll(line, "\t", "</td><td>");
        rows += "<tr><td>" + line + (end == std::string::npos ? "" : "</td></tr>");
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return rows;
}

std::string HeadingHtml(const std::string& heading) {
    // Escaped before the break tags go in, which would otherwise be escaped themselves.
    std::string text = HtmlEscape(heading);
    ReplaceAll(text, "\r\n", "<br>");
    return text;
}

std::string RuleCells(int columns) {
    std::string row = "<tr>";
    for (int i = 0; i < columns; ++i) row += "<td><hr></td>";
    return row + "</tr>";
}

bool WriteText(CFile& file, const std::string& text) {
    return text.empty() || file.Write(text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace

std::string ReportFileName(uint8_t storeNumber, CDateTime now) {
    std::string stamp = FormatDateTime(now, kFormatDateAndTime);
    // Characters that a file name cannot hold become dashes: 10:30 turns into 10-30. The cast
    // keeps letters above 0x7F, which a signed char would make negative and so below 0x20.
    for (char& c : stamp)
        if (c == '/' || c == ':' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '-';
    return "S" + std::to_string(storeNumber) + "-" + stamp + ".txt";
}

// The text sits inside one open cell of a table: a line end closes the row and opens the next, and
// a tab starts the next column. Escaping comes first, so that the tags put in afterwards stay
// tags.
std::string ReconciliationHtml(const std::string& text) {
    std::string t = HtmlEscape(text);
    ReplaceAll(t, "\r\n", "</td></tr><tr><td>");
    ReplaceAll(t, "\t", "</td><td>");
    ReplaceRepeatedly(t, "  ", " ");
    // A run of three or more dashes shrinks to two, and the next step turns the two into a rule in
    // both columns. Without this step a long run would become many rules; a single hyphen is left
    // alone.
    ReplaceRepeatedly(t, "---", "--");
    ReplaceRepeatedly(t, "--", "<hr></td><td><hr>");
    return "<table width=300><COL align=left><COL align=right><tr><td>" + t + "</td></tr></table>";
}

namespace {

// A heading, then a table of the item lines under the columns, a row of rules and the totals
// (already turned into cells).
std::string ItemTableHtml(const std::string& heading, const std::string& columns, int columnCount,
                          const std::string& lines, const std::string& totalCells) {
    return "<br><hr><br>" + HeadingHtml(heading) + "<table width=100%>" + columns + Rows(HtmlEscape(lines)) +
           RuleCells(columnCount) + "<tr><td>" + totalCells + "</table>";
}

}  // namespace

// The totals are made into cells here because ItemTableHtml sets them inside a row and cell it has
// already opened. The 10 must match the number of column tags, as it sets how many cells the row
// of rules gets.
std::string ItemDetailHtml(const std::string& heading, const std::string& lines, const std::string& totals) {
    std::string s = HtmlEscape(totals);
    ReplaceAll(s, "\t", "</td><td>");
    ReplaceAll(s, "\r\n", "</td></tr><tr><td>");
    return ItemTableHtml(heading,
                         "<COL align=left><COL align=left><COL align=left><COL align=left><COL align=right>"
                         "<COL align=right><COL align=right><COL align=right><COL align=right><COL align=right>",
                         10, lines, s);
}

std::string ItemSummaryHtml(const std::string& heading, const std::string& lines, const std::string& totals) {
    std::string s = HtmlEscape(totals);
    // Has to come before the tabs are replaced, since it finds its rules by the tab in front of
    // the underscores.
    ReplaceAll(s, "\t__", "</td><td><hr>");
    ReplaceAll(s, "--", "");
    ReplaceAll(s, "\t", "</td><td>");
    ReplaceAll(s, "\r\n", "</td></tr><tr><td>");
    return ItemTableHtml(heading,
                         "<COL align=left><COL align=left><COL align=right><COL align=right><COL align=right>"
                         "<COL align=right><COL align=right><COL align=right>",
                         8, lines, s);
}

// Nothing is built without a mail user and a password. The chosen reports are each added to a text
// file and to an HTML string; the choice then decides whether the file is attached or the HTML
// becomes the body. The file is removed after sending in both cases.
void EmailReports(bool mayAsk) {
    std::string user;
    uint8_t choice = 0, store = 0;
    {
        // Copied under the lock, which is let go before the password is fetched and the reports
        // are built.
        std::lock_guard lock(HeadMutex);
        user = FieldText(Head.SmtpUser);
        choice = Head.EmailReportChoice;
        store = Head.StoreNumber;
    }
    std::string password;
    if (user.empty() || !IsSmtpPasswordSet() || !GetMailPassword(mayAsk, password)) {
        PlayChord();
        return;
    }
    CWaitCursor wait;
    // Taken once, so the dated reports and the file name share the same moment; the period runs
    // from midnight to now.
    const CDateTime end = CDateTime::Now();
    const CDateTime start = end.DateOnly();
    const std::string path = LocalSet.GetDataFolder() + ReportFileName(store, end);
    CFile file;
    if (LocalSet.OpenFile(file, path, OpenFlags::CreateReadWrite) != 0) return;

    std::string html;
    if (choice & kEmailReconciliation) {
        CRecon recon;
        recon.FirstSale = FindInvoiceByDateLinear(start);
        recon.Drawer = LocalSet.RegisterNumber;
        const std::string text = recon.BuildReport(start, end) + "\r\n\r\n";
        WriteText(file, text);
        html = ReconciliationHtml(text);
    }
    if (choice & kEmailStockStatus) {
        std::string lines, totals, heading, table;
        BuildStockStatus(lines, totals, heading, table);  // header row, body, title
        // Takes the underline rows out of the file text; the HTML table is a string of its own and
        // is mailed as built.
        ReplaceAll(lines, "\t__\t__\t__\t__\t__--\r\n", "");
        ReplaceAll(totals, "\t\t__\t\t__--\r\n", "");
        WriteText(file, heading + lines + totals + "\r\n\r\n");
        html += "<br><hr><br>" + table;
    }
    if (choice & kEmailItemDetail) {
        std::string lines, totals, heading;
        BuildProductDetail(start, end, lines, totals, heading);
        WriteText(file, heading + lines + totals + "\r\n\r\n");
        html += ItemDetailHtml(heading, lines, totals);
    }
    if (choice & kEmailItemSummary) {
        std::string lines, totals, heading;
        BuildProductSummary(start, end, 0, lines, totals, heading);
        WriteText(file, heading + lines + totals + "\r\n\r\n");
        html += ItemSummaryHtml(heading, lines, totals);
    }
    if (choice & kEmailDailySales) {
        std::string text, table;
        BuildDailySales(start, end, text, table);
        WriteText(file, text);
        html += "<br><hr><br>" + table;
    }
    // The HTML form is mailed from memory, so a failed flush stops just the attached form. The
    // file is closed before it is sent or removed by its path.
    const bool written = file.Flush();
    file.Close();
    // An attachment cut short would be mailed as if whole.
    if (!written && (choice & kEmailAsAttachment)) {
        std::fill(password.begin(), password.end(), '\0');
        RemoveFile(path);
        AfxMessageBox("The report file could not be written.", MB_ICONEXCLAMATION);
        return;
    }

    CMailSend mail;
    // Loaded first, so that the form and text set below are not overwritten by the settings.
    mail.LoadSettings();
    {
        std::lock_guard lock(HeadMutex);
        mail.To = FieldText(Head.ReportEmailAddress);
    }
    // The message takes its form from the report choice, whatever the mail settings say; the
    // settings themselves are left as they are.
    if (choice & kEmailAsAttachment) {
        mail.HtmlBody = mail.Multipart = false;
        mail.Closing = "Report Attached.";
        mail.Files = {path};
    } else {
        mail.HtmlBody = mail.Multipart = true;
        mail.Subject = "Report";
        mail.Closing = html;
    }
    // The file is removed after Send has returned, since Files is given its path and not its
    // content.
    mail.Send(password);
    std::fill(password.begin(), password.end(), '\0');
    RemoveFile(path);
}
