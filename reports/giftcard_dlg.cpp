/*
 * Runs the gift card window around one list control that is refilled from the card file after an
 * edit or import. A hidden column carries each card's id, and both the balance look-up and the
 * click handler go through it to tie a row to its card. Import and export pass the whole file
 * through memory as one text, while printing hands the cards to the summary viewer.
 */
#include "reports/giftcard_dlg.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/owner_file.h"
#include "platform/text.h"
#include "reports/reports.h"
#include "reportview/summary_lrg.h"
#include "resources/giftcards.h"
#include "store/progress.h"
#include "tender/giftcard_edit.h"
#include "tender/giftcards.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr int kTermGiftCards = 345;
constexpr int kTermTools = 340;
constexpr int kTermImport = 545;
constexpr int kTermExport = 546;
constexpr int kTermPrint = 134;
constexpr int kTermGiftCard = 118;
constexpr int kTermGiftCardBalance = 346;
// Position in kColumns of the last column, whose width of 0 hides it. It holds the card's id as
// text, so a column added or moved there must be matched here.
constexpr int kIdColumn = 7;
constexpr COLORREF kListGreen = RGB(235, 255, 235);
constexpr const char* kExportName = "Gift Cards.txt";
constexpr const char* kLinesSkipped = "These lines of the file could not be read and were left out: ";

struct CColumn {
    int Term;  // 0: the text below
    const char* Text;
    int Width;
    int Format;
};
// The order here is the order of the list's columns. A Term other than 0 takes its heading from
// the term table, so the heading follows the store's wording.
const CColumn kColumns[] = {
    {50, "", 64, LVCFMT_LEFT},  {26, "", 50, LVCFMT_RIGHT}, {53, "", 51, LVCFMT_RIGHT},
    {52, "", 54, LVCFMT_LEFT},  {0, "Card#", 70, LVCFMT_LEFT}, {9, "", 110, LVCFMT_LEFT},
    {8, "", 75, LVCFMT_LEFT},   {0, "", 0, LVCFMT_LEFT},
};

}  // namespace

BEGIN_MESSAGE_MAP(CGiftCardDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_GC_LIST, OnListClick)
    ON_EN_CHANGE(IDC_GC_NUMBER, OnNumberChange)
    ON_COMMAND(ID_GC_IMPORT, OnImport)
    ON_COMMAND(ID_GC_EXPORT, OnExport)
    ON_COMMAND(ID_GC_PRINT_LIST, OnPrintList)
END_MESSAGE_MAP()

CGiftCardDlg::CGiftCardDlg(CWnd* parent) : CDialog(IDD_GIFTCARDS, parent) {}

// The base call comes first because it creates the controls that the texts and the list below are
// attached to. The columns must be in place before FillList puts the cards into them.
BOOL CGiftCardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(TermTable.Term(kTermGiftCards));
    if (CMenu* menu = GetMenu()) {
        menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, 0, TermTable.Term(kTermTools));
        menu->ModifyMenu(ID_GC_IMPORT, MF_BYCOMMAND | MF_STRING, ID_GC_IMPORT, TermTable.Term(kTermImport));
        menu->ModifyMenu(ID_GC_EXPORT, MF_BYCOMMAND | MF_STRING, ID_GC_EXPORT, TermTable.Term(kTermExport));
        menu->ModifyMenu(ID_GC_PRINT_LIST, MF_BYCOMMAND | MF_STRING, ID_GC_PRINT_LIST, TermTable.Term(kTermPrint));
        DrawMenuBar();
    }
    SetDlgItemText(IDC_GC_NUMBER_LABEL, TermTable.Term(kTermGiftCard));
    SetDlgItemText(IDC_GC_BALANCE_LABEL, TermTable.Term(kTermGiftCardBalance));
    List.SubclassDlgItem(IDC_GC_LIST, this);
    int n = 0;
    for (const CColumn& c : kColumns)
        List.InsertColumn(n++, c.Term ? TermTable.Term(c.Term) : c.Text, c.Format, c.Width);
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    List.SetBkColor(kListGreen);
    List.SetTextBkColor(kListGreen);
    CGiftCard{}.FillList(List);
    return TRUE;
}

// Runs at each change of the number field, so a half-typed number normally finds no card: the
// balance is then blanked and the list's selection stays as it was.
void CGiftCardDlg::OnNumberChange() {
    CGiftCard card{};
    if (card.FindByNumber(GetDlgItemText(IDC_GC_NUMBER), false) != 0) {
        SetDlgItemText(IDC_GC_BALANCE, "");
        return;
    }
    SetDlgItemText(IDC_GC_BALANCE, FormatNumber(card.Balance));
    // The list shows numbers masked, so the row is found by the card's id.
    const std::string id = std::to_string(card.Id);
    for (int row = 0; row < List.GetItemCount(); ++row) {
        if (List.GetItemText(row, kIdColumn) != id) continue;
        List.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Scrolls first to a row up to three further down, then to the row itself, so the match is
        // shown with some rows after it. Row 10 of 12 asks for min(13, 11) = 11, the last row,
        // then for 10.
        List.EnsureVisible(std::min(row + 3, List.GetItemCount() - 1), FALSE);
        List.EnsureVisible(row, FALSE);
        break;
    }
}

void CGiftCardDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = List.GetNextItem(-1, LVNI_SELECTED);
    CGiftCardEdit edit(this);
    // GetNextItem gives -1 when no row is selected, and the editor then opens with id 0.
    edit.Id = row >= 0 ? static_cast<uint16_t>(std::stoi(List.GetItemText(row, kIdColumn))) : 0;
    edit.DoModal();
    // Refilled however the editor was closed, without looking at DoModal's answer.
    CGiftCard{}.FillList(List);
}

// Asks, picks a file, reads it whole, then parses and imports. Leaving either dialog, or a file
// that cannot be opened or fully read, ends it before any card is touched.
void CGiftCardDlg::OnImport() {
    if (AfxMessageBox(kGiftCardImportQuestion, MB_OKCANCEL) != IDOK) return;
    CFileDialog open(TRUE, ".txt", kExportName, OFN_HIDEREADONLY, kGiftCardFileFilter, this);
    if (open.DoModal() != IDOK) return;
    CFile file;
    if (!file.Open(open.GetPathName(), CFile::modeRead | CFile::shareDenyWrite)) return;
    // A length below 0 counts as 0, since as a size_t it would ask for an enormous text.
    std::string text(static_cast<size_t>(std::max<int64_t>(file.GetLength(), 0)), '\0');
    // A short read imports nothing, as cards cut off in the middle would otherwise be parsed.
    if (!text.empty() && file.Read(text.data(), static_cast<uint32_t>(text.size())) != text.size()) return;
    file.Close();
    const CGiftCardImport import = ParseGiftCardImport(text);
    if (ImportGiftCards(import.Cards) == 0 && !import.SkippedLines.empty()) {
        std::string lines;
        for (int line : import.SkippedLines) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        AfxMessageBox(kLinesSkipped + lines + ".", MB_ICONEXCLAMATION);
    }
    CGiftCard{}.FillList(List);
}

// All lines are gathered before anything is written, so when the cards cannot be read the chosen
// file is not touched.
void CGiftCardDlg::OnExport() {
    CFileDialog save(FALSE, ".txt", kExportName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kGiftCardFileFilter, this);
    if (save.DoModal() != IDOK) return;
    std::vector<CGiftCard> cards;
    if (!ReadGiftCards(cards)) return;
    const std::unique_ptr<CProgress> progress = NewProgress(this);
    // The card count is the progress bar's full length, and each finished card moves it by one.
    progress->Start(static_cast<int32_t>(cards.size()), 0, "");
    std::string text;
    int32_t done = 0;
    for (const CGiftCard& card : cards) {
        text += GiftCardExportLine(card);
        progress->SetPos(++done, 0);
    }
    // The file holds whole card numbers, which spend the cards: only its owner may read it.
    (void)WriteOwnerOnlyFile(save.GetPathName(), text);
}

void CGiftCardDlg::OnPrintList() {
    std::vector<CGiftCard> cards;
    if (!ReadGiftCards(cards)) return;
    const CGiftCardReport report = GiftCardPrintList(cards);
    ShowSummaryLarge(report.Title, report.Heading + report.Body, kGiftCardListLayout);
}
