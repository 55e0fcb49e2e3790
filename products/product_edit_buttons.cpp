// The product editor's side buttons: add-ons, modifiers, the web search, the sales label bit,
// the next bigger and smaller product, the custom serial command, the kitchen printers, the
// include, upsell and insurance links, the parts, the alternates and the discounts.
// Each changes the working copy only; Save writes it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/open_url.h"
#include "platform/program.h"
#include "platform/text.h"
#include "print/customcom_dlg.h"
#include "print/product_labels.h"
#include "print/printerwindows.h"
#include "products/add_on_edit.h"
#include "products/built_dlg.h"
#include "products/linked_products.h"
#include "products/list_db.h"
#include "products/product_edit.h"
#include "products/product_alt.h"
#include "products/product_discount.h"
#include "products/product_mods.h"
#include "resources/product_edit.h"
#include "store/head.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kImageSearchFile = "ImageSearch.txt";
constexpr const char* kNoImageSearch = "No image search address is set.";

bool StartsWithNoCase(const std::string& text, const std::string& start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

// Asks about an existing link and runs the finder; the link as the user leaves it. current is
// the question's first line, clear the question when the finder was left without a choice.
uint16_t ChooseLinkedProduct(CWnd* owner, uint16_t link, const std::string& current, const std::string& clear) {
    // A link of 0 means that no product is linked, so the question is skipped and the finder opens
    // at once.
    if (link != 0) {
        CProduct linked;
        linked.Clear();
        // A product no longer stored skips the question.
        if (linked.ReadByNumber(link)) {
            const std::string question = current + "\n  " + TermTable.Term(70) + ": " + FieldText(linked.ItemNumber) +
                                         "\n  " + TermTable.Term(22) + ": " + FieldText(linked.Description) + "\n  " +
                                         TermTable.Term(26) + ": " + FormatNumber(linked.Prices[0]) + "\n\nChange it?";
            // Any answer but Yes keeps the link, and the finder does not open.
            if (AfxMessageBox(question, MB_YESNO) != IDYES) return link;
        }
    }
    CListDB find(owner);
    if (find.DoModal() == IDOK) return find.ChosenProduct;
    // A finder left without a choice can still remove a link. This is also reached when the linked
    // product could not be read, so a link to a product no longer stored can be cleared. 0 is the
    // stored form of no link.
    if (link != 0 && AfxMessageBox(clear, MB_YESNO) == IDYES) return 0;
    return link;
}

uint16_t ChooseLinkedSize(CWnd* owner, uint16_t link, const std::string& which) {
    return ChooseLinkedProduct(owner, link, "Current " + which + " product:", "Clear " + which + " product?");
}

}  // namespace

// Only the first line of the file counts. A file that is missing or empty gives an empty string,
// which OnWebSearch answers with a message.
std::string ImageSearchBase() {
    std::ifstream file(GetProgramFolder() + kImageSearchFile);
    std::string line;
    if (!file || !std::getline(file, line)) return "";
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // The search terms are appended straight to this text, so a trailing carriage return or space
    // left on it would end up in the middle of the address.
    return line;
}

// Returns an empty string unless base is a web address, so a line of another kind is never passed
// to OpenUrl. The parameters are joined on without a separator, so base has to end where a
// parameter may begin, for instance with a question mark.
std::string WebSearchAddress(const std::string& base, const std::string& description) {
    if (!StartsWithNoCase(base, "http://") && !StartsWithNoCase(base, "https://")) return "";
    static const char kHex[] = "0123456789ABCDEF";
    std::string query;
    // The bytes must be unsigned: a UTF-8 byte of 0x80 or more held in a signed char would give a
    // negative index into kHex and an invalid argument to isalnum.
    for (unsigned char byte : Utf8FromAnsi(description)) {
        if (std::isalnum(byte) || byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            query += static_cast<char>(byte);
            continue;
        }
        // Each other byte becomes a percent sign and two hex digits: a space (0x20) gives %20, and
        // the two UTF-8 bytes C3 A9 give %C3%A9. An ampersand becomes %26, so a description cannot
        // start a new parameter.
        query += '%';
        query += kHex[byte >> 4];
        query += kHex[byte & 0x0F];
    }
    return base + "svnum=10&hl=en&lr=&q=" + query + "&btnG=Search";
}

// The dialog edits its own copies of the five values, and they return to the working copy only on
// OK, so Cancel changes nothing. A value added to one half of the exchange needs its counterpart
// in the other.
void CProductEdit::OnAddOns() {
    CProduct& p = WorkingCopy;
    CAddModEdit addOns(this);
    // The record is packed: its array is copied as bytes.
    std::memcpy(addOns.AddOns, p.AddOns, sizeof p.AddOns);
    addOns.AddOnBits = p.AddOnDefaults;
    addOns.AddOnMax = p.AddOnMax;
    addOns.AddOnFree = p.AddOnFree;
    addOns.Options4 = p.Options4;
    if (addOns.DoModal() != IDOK) return;
    std::memcpy(p.AddOns, addOns.AddOns, sizeof p.AddOns);
    p.AddOnDefaults = addOns.AddOnBits;
    p.AddOnMax = addOns.AddOnMax;
    p.AddOnFree = addOns.AddOnFree;
    p.Options4 = addOns.Options4;
}

void CProductEdit::OnModifiers() {
    CProductMods mods(this);
    // The dialog gets the working copy itself and not a copy of its fields, so there is nothing to
    // copy back and its result is not looked at.
    mods.Product = &WorkingCopy;
    mods.DoModal();
}

void CProductEdit::OnWebSearch() {
    const std::string base = ImageSearchBase();
    if (base.empty()) {
        AfxMessageBox(kNoImageSearch);
        return;
    }
    // The description comes from the working copy, so text typed into its box counts once
    // OnBoxKillFocus or a Save has stored it.
    const std::string address = WebSearchAddress(base, FieldText(WorkingCopy.Description));
    if (address.empty()) {
        AfxMessageBox(kNoImageSearch);
        return;
    }
    OpenUrl(address, kShowNormal);
}

// Sets or clears the one bit and keeps the other seven of Options4. It is the same bit that the
// sales label row of kOptionBoxes describes, so the two must stay in step.
void CProductEdit::OnPrintSalesLabel() {
    if (IsDlgButtonChecked(IDC_PE_PRINT_SALES_LABEL))
        WorkingCopy.Options4 |= 0x10;
    else
        WorkingCopy.Options4 &= static_cast<uint8_t>(~0x10);
}

void CProductEdit::OnPrintLabels() {
    int32_t copies = 1;
    int16_t format = 0;
    if (!AskProductLabelJob(copies, format)) return;
    // No copies: the printer is never touched.
    if (copies <= 0) return;
    // The labels are printed from the working copy, so they show edits that have not been saved
    // yet.
    PrintProductRecordLabels(WorkingCopy, copies, format, "You have no printer selected!", FW_NORMAL);
}

void CProductEdit::OnNextBigger() {
    // ChooseLinkedProduct returns the old number when the user changes nothing, so its result can
    // be assigned without a test. The same holds for the other link buttons.
    WorkingCopy.BiggerSize = ChooseLinkedSize(this, WorkingCopy.BiggerSize, "next/bigger");
}

void CProductEdit::OnNextSmaller() {
    WorkingCopy.SmallerSize = ChooseLinkedSize(this, WorkingCopy.SmallerSize, "previous/smaller");
}

void CProductEdit::OnCustomCom() {
    CCustomCOM command(this);
    command.CommandByte = WorkingCopy.DeviceCommand;
    command.DoModal();
    // The result of DoModal is not tested: the byte is stored as the dialog leaves it.
    WorkingCopy.DeviceCommand = command.CommandByte;
}

void CProductEdit::OnPrinters() {
    CPrinterSelect printers(this);
    printers.Mask = WorkingCopy.Printers;
    if (printers.DoModal() != IDOK) return;
    WorkingCopy.Printers = printers.Mask;
    // The caption is renewed here because nothing reloads the window after this button;
    // LoadControls fills the same box through PrintersCaption.
    SetDlgItemText(IDC_PE_PRINTERS, printers.Text);
}

void CProductEdit::OnIncludeItem() {
    WorkingCopy.IncludeItem =
        ChooseLinkedProduct(this, WorkingCopy.IncludeItem, "Current Include product:", "Clear Add-on product?");
}

void CProductEdit::OnUpsellOffer() {
    WorkingCopy.UpsellItem =
        ChooseLinkedProduct(this, WorkingCopy.UpsellItem, "Current upsell product:", "Clear upsell product?");
}

void CProductEdit::OnInsurance() {
    WorkingCopy.InsuranceItem =
        ChooseLinkedProduct(this, WorkingCopy.InsuranceItem, "Current Insurance product:", "Clear Insurance product?");
}

// Hands the parts and Options3 to the dialog as copies and packs them into the record on OK.
void CProductEdit::OnBuildFromParts() {
    CProduct& p = WorkingCopy;
    CBuiltDlg parts(this);
    parts.Options = p.Options3;
    for (int n = 0; n < kPartRows; ++n) {
        parts.PartNumbers[n] = p.Parts[n];
        parts.Quantities[n] = p.PartQtys[n];
    }
    if (parts.DoModal() == IDOK) {
        p.Options3 = parts.Options;
        PackParts(p, parts.PartNumbers, parts.Quantities);
        // The price is worked out only after PackParts, because it is taken from the parts in the
        // record. PricedFromParts decides, with the store's setting, whether that happens without
        // being asked.
        if (PricedFromParts(p, Head.CalcPriceFromParts)) PriceFromParts();
    }
    UpdateControlStates();
}

void CProductEdit::PriceFromParts() {
    // A markup would rewrite price 1 from the cost.
    if (WorkingCopy.Markups[0] != 0) {
        AfxMessageBox(kFirstMarkupNotZero);
        return;
    }
    // The leading colons are needed: inside the class the plain name means this method, which
    // takes no argument and hides the free function that does the calculation.
    if (!::PriceFromParts(WorkingCopy)) AfxMessageBox(kNoParts);
    // The calculation changes the record only, so the boxes are filled again to show the new
    // price.
    LoadControls();
}

void CProductEdit::OnAlternate() {
    CProductAlt alternates(this);
    for (int n = 0; n < kPartRows; ++n) alternates.Numbers[n] = WorkingCopy.Alternates[n];
    // The numbers are copied back one by one only on OK; after Cancel the working copy keeps its
    // alternates.
    if (alternates.DoModal() == IDOK)
        for (int n = 0; n < kPartRows; ++n) WorkingCopy.Alternates[n] = alternates.Numbers[n];
    UpdateControlStates();
}

void CProductEdit::OnDiscounts() {
    CProductDiscount discounts(this);
    // As with the modifiers, the dialog works directly on the working copy, so there is no step to
    // take its changes over.
    discounts.Product = &WorkingCopy;
    discounts.DoModal();
}
