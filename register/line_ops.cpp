// The register's operations on the selected sale line: its quantity, one unit more or less,
// deleting it, the line editor, and the Quick Add product that lands on a new line.
#include <algorithm>

#include "input/prompts.h"
#include "products/stock_warn.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "print/pole.h"
#include "products/quick_add.h"
#include "register/register_state.h"
#include "register/touch.h"
#include "resources/touch.h"
#include "sale/item_edit.h"
#include "sale/line_edits.h"
#include "sale/lines.h"
#include "sale/prices.h"
#include "sale/stock_updates.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/products.h"
#include "store/sounds.h"

namespace {

constexpr uint8_t kLineNoStack = 0x01;  // CSaleItem::Flags: every unit is a line of its own
constexpr const char* kDeleteThisItem = "Delete this item?";

// The selected line when the current sale is open and that line is in use; -1 otherwise.
int16_t GuardedLine() {
    if (!CurrentSale.IsOpen() || SelectedLine < 0 || SelectedLine >= kSaleItems) return -1;
    if (CurrentSale.Items[SelectedLine].ItemNumber[0] == 0) return -1;
    return SelectedLine;
}

bool CopiesLines(const CSaleItem& item) {
    bool onePerLine = false;
    {
        // The lock is held only while the setting is copied, not for the line test after it.
        std::lock_guard lock(HeadMutex);
        onePerLine = Head.OneItemPerLine;
    }
    return onePerLine || (item.Flags & kLineNoStack);
}

// A copy of the line with its children, selected; a sale without room keeps its selection.
bool DuplicateSelected(int16_t line) {
    const int copy = DuplicateItem(CurrentSale, line);
    if (copy < 0 || copy >= kSaleItems) {
        PlayChord();
        return false;
    }
    SelectedLine = static_cast<int16_t>(copy);
    return true;
}

void ShowLineOnPole(int16_t line, bool removed = false) {
    if (line < 0 || line >= kSaleItems) return;
    const CSaleItem& item = CurrentSale.Items[line];
    // A removed line shows its amount negated, so the pole reads as money taken off.
    PoleDisplay(FieldText(item.Description), FormatPoleLine(item.Qty, removed ? -item.Amount : item.Amount));
}

}  // namespace

// StockWarningDue decides and fills in description and stock. Callers run this after changing the
// quantity, so the check sees the new one.
void CTouch::WarnStock(int16_t line) {
    std::string description;
    float stock = 0;
    if (!StockWarningDue(CurrentSale, line, description, stock)) return;
    CStockWarn warn(this);
    warn.ProductText = description;
    warn.Stock = stock;
    warn.DoModal();
}

// Common ending of the line operations: redraw the sale, show the selected line on the pole and
// give the entry box the focus back. SelectedLine may be -1 after a deletion, hence the test.
// Without sound the line is not selected again either.
void CTouch::EndLineOperation(bool sound) {
    RefreshSale();
    if (SelectedLine >= 0) ShowLineOnPole(SelectedLine);
    if (sound) {
        SelectCurrentLine();
        PlayDing();
    }
    FocusEntryBox();
}

// Sets the line to the quantity asked for, working with the difference d from the present one. A
// line whose units do not stack gets a copy instead of the question. A refused access right
// returns before anything has changed.
void CTouch::OnQty() {
    const int16_t line = GuardedLine();
    if (line < 0) return;
    CSaleItem& item = CurrentSale.Items[line];
    if (IsCouponLine(item)) {
        PlayChord();
        return;
    }
    if (CopiesLines(item)) {
        if (!DuplicateSelected(line)) return;
        EndLineOperation(true);
        return;
    }
    {
        CKeepSecurity keep;
        const float n = static_cast<float>(AskQuantity());
        if (n == 0) {
            // DeleteLine asks for confirmation and does its own refresh, so EndLineOperation is
            // skipped.
            DeleteLine();
            return;
        }
        const float d = n - item.Qty;
        // Below QtyTaken the change reaches units already sent, which needs a different right.
        // Going from 5 with 3 sent down to 2, d is -3 but the correction is 2 - 3 = -1.
        if (n < item.QtyTaken) {
            if (d < 0 && AccessRefused(kRightDeleteSentItem)) return;
            // The kitchen hears what leaves the sent part, not the whole change of the line.
            if (PrintCorrection) PrintCorrection(line, n - item.QtyTaken);
            AddItemQty(CurrentSale, line, d);
            UpdateItemStock(CurrentSale, line);
        } else if (d < 0) {
            if (AccessRefused(kRightDeleteItem)) return;
            AddItemQty(CurrentSale, line, d);
        } else if (d > 0) {
            AddItemQty(CurrentSale, line, d);
        }
        WarnStock(line);
    }
    EndLineOperation(true);
}

void CTouch::AddOne() {
    const int16_t line = GuardedLine();
    if (line < 0) return;
    if (IsCouponLine(CurrentSale.Items[line])) {
        PlayChord();
        return;
    }
    // Where units do not stack, one more unit is a copy of the line with its children.
    if (CopiesLines(CurrentSale.Items[line])) {
        if (!DuplicateSelected(line)) return;
    } else {
        AddItemQty(CurrentSale, line, 1.0f);
        WarnStock(line);
    }
    EndLineOperation(true);
}

void CTouch::RemoveOne() {
    const int16_t line = GuardedLine();
    if (line < 0) return;
    CSaleItem& item = CurrentSale.Items[line];
    if (IsCouponLine(item)) {
        PlayChord();
        return;
    }
    {
        CKeepSecurity keep;
        if (CopiesLines(item)) {
            if (AfxMessageBox(kDeleteThisItem, MB_YESNO) != IDYES) return;
            if (!DeleteLineWithStock(CurrentSale, line, PrintCorrection)) return;
            // After the deletion the index may point at an unused slot; then nothing stays
            // selected.
            if (SelectedLine >= kSaleItems || CurrentSale.Items[SelectedLine].ItemNumber[0] == 0) SelectedLine = -1;
        } else {
            const float untaken = UntakenQty(item);
            // With 2 units unsent, one goes under the ordinary right. With 0.5 unsent, untaken - 1
            // is -0.5: the right for sent items is asked and the slip takes back 0.5. Both values
            // are worked out before AddItemQty changes the line.
            const bool fromSent = untaken - 1.0f < 0;
            if (AccessRefused(fromSent ? kRightDeleteSentItem : kRightDeleteItem)) return;
            // The part of the unit that was already sent is taken back on the kitchen's slip.
            if (fromSent && PrintCorrection) PrintCorrection(line, std::min(0.0f, untaken - 1.0f));
            AddItemQty(CurrentSale, line, -1.0f);
            if (item.Qty == 0) DeleteLine();
        }
    }
    EndLineOperation(true);
}

void CTouch::DeleteLine() {
    const int16_t line = GuardedLine();
    if (line < 0) return;
    {
        CKeepSecurity keep;
        if (AfxMessageBox(kDeleteThisItem, MB_YESNO) == IDYES) {
            // A copy, because the slot may be empty or hold another line by the time the pole
            // shows what was removed.
            const CSaleItem removed = CurrentSale.Items[line];
            if (DeleteLineWithStock(CurrentSale, line, PrintCorrection)) {
                PlayDing();
                PoleDisplay(FieldText(removed.Description), FormatPoleLine(removed.Qty, -removed.Amount));
                if (SelectedLine >= kSaleItems || CurrentSale.Items[SelectedLine].ItemNumber[0] == 0) SelectedLine = -1;
            }
        }
    }
    RefreshSale();
    FocusEntryBox();
}

void CTouch::OnEdit() {
    if (!CurrentSale.IsOpen() || SelectedLine < 0 || SelectedLine >= kSaleItems) return;
    const int16_t line = SelectedLine;
    {
        CKeepSecurity keep;
        // Any sent quantity on the line asks for the right to edit sent items instead of the
        // ordinary one.
        if (AccessRefused(CurrentSale.Items[line].QtyTaken > 0 ? kRightSentItemEdit : kRightItemEdit)) return;
        CItemEdit edit(this);
        // The editor gets the same correction callback that the other line operations use.
        edit.PrintCorrection = PrintCorrection;
        edit.EditLine(line);
    }
    EndLineOperation(false);
}

void CTouch::QuickAdd() {
    // CurrentProduct carries the result out of the dialog: cleared first so that no earlier
    // product remains in it, then read for the new line after OK.
    CurrentProduct.Clear();
    CQuickAdd add(this);
    if (add.DoModal() == IDOK) {
        const int16_t line =
            CurrentSale.AddProduct(FieldText(CurrentProduct.ItemNumber), -1, 0, 1.0f, 0, kTopLine);
        if (line < 0) {
            PlayChord();
        } else {
            SelectedLine = line;
            CurrentSale.Flags &= static_cast<uint8_t>(~kSaleWaiting);
            PlayDing();
        }
        RefreshSale();
    }
    SetDlgItemText(IDC_TOUCH_ENTRY, "");
    FocusEntryBox();
}

void CTouch::OnGeneralSettings() {
    Head.CheckClient();
    // The settings window belongs to the back office, which asks right 6 with the level kept
    // and, after OK, has the register show the new settings.
    CWnd* owner = GetOwner();
    // The chord sounds when there is no separate owner window or when the owner does not take the
    // command.
    if (!owner || owner == this || !owner->SendCommand(kMenuGeneralSettings)) PlayChord();
    FocusEntryBox();
}

// Nothing tells which settings changed, so the sale, both sets of buttons, the layout and the
// sales list are all redone.
void CTouch::AfterGeneralSettings() {
    RefreshSale();
    FillProductButtons();
    FillCategoryButtons();
    LayoutControls();
    RefreshSalesList();
    FocusEntryBox();
}
