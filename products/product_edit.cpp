// The product editor: opening, the captions and tips, the tabs, Save, Left and Right, Clear All.
// The boxes' commits, the prices, the lookup boxes and the picture are in product_edit_fields.cpp.
#include "products/product_edit.h"

#include <array>
#include <string>

#include "platform/format.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "products/product_flags.h"
#include "products/product_rules.h"
#include "products/product_save.h"
#include "resources/icons.h"
#include "resources/product_edit.h"
#include "store/head.h"
#include "terms/menuwords.h"
#include "terms/termtable.h"

namespace {

// Private message in the WM_APP range (0x8000 and up), posted by OnInitDialog to its own window
// and caught in PreTranslateMessage, where it starts OnLoaded.
constexpr UINT kMsgLoaded = 0x800A;
constexpr const char* kMatrixBase = "Matrix Base";
constexpr const char* kTabNames[4] = {"Data  ", "Options  ", "Ordering  ", "Functions  "};
constexpr int kDataMargin = 10, kFunctionsMargin = 50;

// The list is built on the first call and lives until the program ends, so ArrangeTabGroups can
// hold its address. The first id matters: ArrangeTabGroups measures the group's shift from that
// control, so a new id belongs behind it.
const std::vector<int>& DataGroup() {
    static const std::vector<int> ids = [] {
        std::vector<int> v = {IDC_PE_DEPT_LABEL,     IDC_PE_DEPT,        IDC_PE_CATEGORY_LABEL, IDC_PE_CATEGORY,
                              IDC_PE_SUBCATEGORY_LABEL, IDC_PE_SUBCATEGORY, IDC_PE_LOCATION_LABEL, IDC_PE_LOCATION,
                              IDC_PE_TAX_LABEL,      IDC_PE_TAX,         IDC_PE_PRINTERS_LABEL, IDC_PE_PRINTERS,
                              IDC_PE_DATE_LABEL,     IDC_PE_DATE,        IDC_PE_PROMPT_LABEL,   IDC_PE_PROMPT,
                              IDC_PE_MANUFACTURE_LABEL, IDC_PE_MANUFACTURE};
        for (int i = 0; i < 8; ++i) {
            v.push_back(kPeCustomLabels[i]);
            v.push_back(kPeCustomBoxes[i]);
        }
        return v;
    }();
    return ids;
}

const std::vector<int>& FunctionsGroup() {
    static const std::vector<int> ids = {IDC_PE_MODIFIERS, IDC_PE_ADDONS,    IDC_PE_BUILD,     IDC_PE_INCLUDE,
                                         IDC_PE_DISCOUNTS, IDC_PE_UPSELL,    IDC_PE_INSURANCE, IDC_PE_ALTERNATE,
                                         IDC_PE_BIGGER,    IDC_PE_SMALLER,   IDC_PE_CUSTOM_COM};
    return ids;
}

const std::vector<int>& OptionsGroup() {
    static const std::vector<int> ids(std::begin(kPeOptionBoxes), std::end(kPeOptionBoxes));
    return ids;
}

const std::vector<int>& OrderingGroup() {
    static const std::vector<int> ids = [] {
        std::vector<int> v = {IDC_PE_ORDER_POINT_LABEL, IDC_PE_ORDER_POINT, IDC_PE_ORDER_QTY_LABEL, IDC_PE_ORDER_QTY};
        for (int n = 0; n < 4; ++n)
            v.insert(v.end(), {kPeSupplierLabels[n], kPeSupplierBoxes[n], kPeSupplierCostLabels[n],
                               kPeSupplierCosts[n], kPeSupplierItemLabels[n], kPeSupplierItems[n]});
        return v;
    }();
    return ids;
}

// By tab index: 0 Data, 1 Options, 2 Ordering, 3 Functions.
const std::vector<int>& TabGroup(int index) {
    switch (index) {
    case 0: return DataGroup();
    case 1: return OptionsGroup();
    case 2: return OrderingGroup();
    // Any index outside 0 to 2 lands here, so the caller has to check the range, as ShowTab does.
    default: return FunctionsGroup();
    }
}

std::string Term(int n) { return TermTable.Term(n); }

// Ignores case, so "MATRIX BASE" counts as well. For such a product the window hides Left and
// Right and disables the item number box and the modifiers button.
bool IsMatrixBase(const CProduct& product) { return AnsiEqualNoCase(FieldText(product.ItemNumber), kMatrixBase); }

}  // namespace

// Tax and sell mode are listed ahead of the CBN_SELCHANGE range, because the map is searched from
// the top and the first match wins. The ids sent to OnOptionBox are scattered, so each has a range
// of one, which still passes its id to the shared handler; a new option box needs its own entry
// here.
BEGIN_MESSAGE_MAP(CProductEdit, CDialog)
    ON_BN_CLICKED(IDC_PE_SAVE, OnSave)
    ON_BN_CLICKED(IDC_PE_LEFT, OnLeft)
    ON_BN_CLICKED(IDC_PE_RIGHT, OnRight)
    ON_BN_CLICKED(IDC_PE_CLEAR_ALL, OnClearAll)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PE_TABS, OnTabChange)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1000, 3999, OnBoxKillFocus)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PE_MARKUP1, IDC_PE_MARKUP1 + 5, OnMarkupChange)
    ON_EN_CHANGE(IDC_PE_COST, OnCostChange)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_PE_PRICE1, IDC_PE_PRICE1 + 5, OnPriceSetFocus)
    ON_CONTROL_RANGE(CBN_SETFOCUS, 1000, 3999, OnLookupSetFocus)
    ON_CBN_SELCHANGE(IDC_PE_TAX, OnTaxChosen)
    ON_CBN_SELCHANGE(IDC_PE_SELL_MODE, OnSellModeChosen)
    ON_CONTROL_RANGE(CBN_SELCHANGE, 1000, 3999, OnLookupChosen)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PE_RENT_ASK, IDC_PE_RENT_LAST, OnRentLength)
    ON_STN_CLICKED(IDC_PE_PICTURE, OnPictureChoice)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_PE_ADDONS, OnAddOns)
    ON_BN_CLICKED(IDC_PE_MODIFIERS, OnModifiers)
    ON_BN_CLICKED(IDC_PE_WEB_SEARCH, OnWebSearch)
    ON_BN_CLICKED(IDC_PE_PRINT_SALES_LABEL, OnPrintSalesLabel)
    ON_BN_CLICKED(IDC_PE_PRINT, OnPrintLabels)
    ON_BN_CLICKED(IDC_PE_BIGGER, OnNextBigger)
    ON_BN_CLICKED(IDC_PE_SMALLER, OnNextSmaller)
    ON_BN_CLICKED(IDC_PE_CUSTOM_COM, OnCustomCom)
    ON_BN_CLICKED(IDC_PE_PRINTERS, OnPrinters)
    ON_BN_CLICKED(IDC_PE_INCLUDE, OnIncludeItem)
    ON_BN_CLICKED(IDC_PE_UPSELL, OnUpsellOffer)
    ON_BN_CLICKED(IDC_PE_INSURANCE, OnInsurance)
    ON_BN_CLICKED(IDC_PE_BUILD, OnBuildFromParts)
    ON_BN_CLICKED(IDC_PE_ALTERNATE, OnAlternate)
    ON_BN_CLICKED(IDC_PE_DISCOUNTS, OnDiscounts)
    ON_CONTROL_RANGE(BN_CLICKED, 2376, 2376, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 1510, 1510, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2378, 2378, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2384, 2384, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2379, 2379, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2578, 2578, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2590, 2590, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2581, 2581, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2383, 2383, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2382, 2382, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2586, 2586, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2587, 2587, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2588, 2588, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2380, 2380, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2386, 2386, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2390, 2390, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2391, 2391, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 2388, 2388, OnOptionBox)
    ON_CONTROL_RANGE(BN_CLICKED, 1511, 1511, OnOptionBox)
END_MESSAGE_MAP()

CProductEdit::CProductEdit(CWnd* parent) : CDialog(IDD_PRODUCT_EDIT, parent) {
    WorkingCopy.Clear();
    // The first data exchange copies DateValue into the date picker, so it must hold a real date
    // before the dialog opens.
    DateValue = CDateTime::Now();
}

// Must run before DoModal: nothing is read here, the item number merely waits in the empty copy as
// the key that OnInitDialog looks up.
void CProductEdit::OpenStored(const std::string& itemNumber) {
    WorkingCopy.Clear();
    SetFieldText(WorkingCopy.ItemNumber, itemNumber);
    NewProduct = 0;
}

void CProductEdit::OpenStoredNumber(uint16_t number) {
    WorkingCopy.Clear();
    StoredNumber = number;
    NewProduct = 0;
}

void CProductEdit::OpenNew() {
    WorkingCopy.Clear();
    NewProduct = 1;
}

// The whole record is copied, so what the caller leaves in ItemNumber counts: a blank one is
// replaced by a free number in OnLoaded, a filled one is kept.
void CProductEdit::OpenNew(const CProduct& product) {
    WorkingCopy = product;
    NewProduct = 1;
}

// The first run comes from CDialog::OnInitDialog and ties the members to their controls; before
// that, calls such as TaxBox.AddString have no window to act on. m_bSaveAndValidate gives the
// direction: true reads the window into DateValue, SellModeChoice and RentLengthChoice, false
// writes them out.
void CProductEdit::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PE_DATE, DatePicker);
    for (int n = 0; n < 4; ++n) DDX_Control(dx, kPeSupplierBoxes[n], Suppliers[n]);
    DDX_Control(dx, IDC_PE_TAX, TaxBox);
    DDX_Control(dx, IDC_PE_DEPT, Department);
    DDX_Control(dx, IDC_PE_CATEGORY, Category);
    DDX_Control(dx, IDC_PE_LOCATION, Location);
    DDX_Control(dx, IDC_PE_TABS, Tabs);
    DDX_Control(dx, IDC_PE_SUBCATEGORY, SubCategory);
    DDX_Control(dx, IDC_PE_SELL_MODE, SellModeBox);
    DDX_Control(dx, IDC_PE_ITEM, ItemBox);
    DDX_CBIndex(dx, IDC_PE_SELL_MODE, SellModeChoice);
    DDX_Radio(dx, IDC_PE_RENT_ASK, RentLengthChoice);
    if (dx->m_bSaveAndValidate)
        DatePicker.GetTime(DateValue);
    else
        DatePicker.SetTime(DateValue);
}

BOOL CProductEdit::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const char* entry : kPeTaxEntries) TaxBox.AddString(entry);
    for (const char* entry : kPeSellModeEntries) SellModeBox.AddString(entry);
    for (int i = 0; i < 4; ++i) Tabs.InsertItem(i, kTabNames[i]);

    // Only the part left of the groups shows, centred in the width a maximised window has.
    WINDOWPLACEMENT save;
    GetDlgItem(IDC_PE_SAVE)->GetWindowPlacement(&save);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Save's right edge is measured within the client area, so the frame is added on top. With
    // that edge at 700 and 16 of frame, the width is 700 + 10 + 16 = 726; in a work area 1920 wide
    // starting at 0, left becomes (1920 - 726) / 2 = 597.
    const int width = save.rcNormalPosition.right + 10 + (window.Width() - client.Width());
    const CRect area = GetWorkArea();
    const int left = area.left + (area.Width() - width) / 2;
    // A window taller than the work area would get a negative offset; the max holds its top at the
    // area's top, keeping the title bar in view.
    const int top = area.top + std::max(0, (area.Height() - window.Height()) / 2);
    MoveWindow(left, top, width, window.Height());

    ArrangeTabGroups();
    // Setting the selection from code sends no TCN_SELCHANGE, so the first group is shown by a
    // direct call.
    Tabs.SetCurSel(0);
    ShowTab(0);

    if (NewProduct == 0) {
        SetDlgItemText(IDCANCEL, Term(219));
        SetDlgItemText(IDC_PE_SAVE, Term(208));
        // A product number, when set, wins over the item number. The two reads report differently:
        // ReadByNumber gives a truth value, ReadByItemNumber a negative number when nothing is
        // found.
        const bool found = StoredNumber != 0 ? WorkingCopy.ReadByNumber(StoredNumber)
                                             : WorkingCopy.ReadByItemNumber(FieldText(WorkingCopy.ItemNumber)) >= 0;
        if (!found) {
            AfxMessageBox("No Product found with this ID#");
            // From here on the window acts as for a new product: today's date, no Left and Right,
            // and a save made as new.
            NewProduct = 1;
        }
    }
    GetDlgItem(IDC_PE_NO_SEAT)->ShowWindow(SW_HIDE);
    for (int id : {IDC_PE_WEB_SEARCH, IDC_PE_ADDONS, IDC_PE_MODIFIERS, IDC_PE_BIGGER, IDC_PE_SMALLER, IDC_PE_CUSTOM_COM,
                   IDC_PE_PRINTERS, IDC_PE_PRINT_SALES_LABEL, IDC_PE_PRINT, IDC_PE_INCLUDE, IDC_PE_BUILD,
                   IDC_PE_DISCOUNTS, IDC_PE_UPSELL, IDC_PE_INSURANCE, IDC_PE_ALTERNATE})
        GetDlgItem(id)->EnableWindow(TRUE);
    for (const COptionBox& box : kOptionBoxes) GetDlgItem(box.Id)->EnableWindow(TRUE);
    AddTips();
    ApplyTermsToProductMenu(GetMenu());
    SetButtonIcons();
    BrowseDirection = kBrowseNone;
    if (IsMatrixBase(WorkingCopy) || NewProduct == 1) {
        GetDlgItem(IDC_PE_LEFT)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PE_RIGHT)->ShowWindow(SW_HIDE);
    }
    // Posted rather than sent, because PreTranslateMessage sees queued messages alone. The delay
    // also matters for the focus: returning TRUE lets the dialog focus its first control, which
    // would undo a FocusItemNumber made before that.
    PostMessage(kMsgLoaded);
    return TRUE;
}

BOOL CProductEdit::PreTranslateMessage(MSG* msg) {
    Tips.RelayEvent(msg);
    // Messages for child controls pass through here too, so the window handle is compared as well
    // as the message number.
    if (msg->message == kMsgLoaded && msg->hwnd == m_hWnd) {
        OnLoaded();
        return TRUE;
    }
    // Enter moves on like Tab, in the long description too; it never presses a button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Moving the focus also makes the box being left send its kill-focus notice, so the entry
        // is handled as if Tab had been pressed.
        NextDlgCtrl();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Second half of opening, run once the dialog is up. The date and item number go into WorkingCopy
// before LoadControls so that the boxes start from them. A new product gets today's date even if
// it began as a copy of another, and a blank item number is filled in for a stored product as
// well.
void CProductEdit::OnLoaded() {
    SetCaptions();
    FillBoxes();
    if (NewProduct == 1) WorkingCopy.Date = CDateTime::Now();
    if (WorkingCopy.ItemNumber[0] == 0) SetFieldText(WorkingCopy.ItemNumber, FirstFreeItemNumber());
    LoadControls();
    UpdateControlStates();
    if (IsMatrixBase(WorkingCopy)) {
        // Follows UpdateControlStates so that its result cannot enable these two again.
        GetDlgItem(IDC_PE_ITEM)->EnableWindow(FALSE);
        GetDlgItem(IDC_PE_MODIFIERS)->EnableWindow(FALSE);
    }
    if (NewProduct == 1) FocusItemNumber();
}

// Most captions come from the terminology table; the price level names come from Head. Supplier
// captions get their number at the end: if term 87 were "Vendor" and term 70 "Code", n = 1 would
// give "Vendor Code 2".
void CProductEdit::SetCaptions() {
    const std::string supplier = Term(87);
    SetDlgItemText(IDC_PE_ITEM_LABEL, Term(70));
    for (int n = 0; n < 4; ++n) {
        const std::string number = std::to_string(n + 1);
        SetDlgItemText(kPeSupplierItemLabels[n], StrFormatStrStr("%s %s ", supplier, Term(70)) + number);
        SetDlgItemText(kPeSupplierLabels[n], StrFormatStr("%s ", supplier) + number);
        SetDlgItemText(kPeSupplierCostLabels[n], StrFormatStrStr("%s %s ", supplier, Term(88)) + number);
    }
    SetDlgItemText(IDC_PE_DESC_LABEL, Term(22));
    SetDlgItemText(IDC_PE_LONG_DESC_LABEL, Term(23));
    SetDlgItemText(IDC_PE_CATEGORY_LABEL, Term(45));
    SetDlgItemText(IDC_PE_DEPT_LABEL, Term(58));
    SetDlgItemText(IDC_PE_PRICE_LABEL, Term(26));
    SetDlgItemText(IDC_PE_MARKUP_LABEL, Term(544));
    SetDlgItemText(IDC_PE_STOCK_LABEL, Term(20));
    SetDlgItemText(IDC_PE_TAX_LABEL, Term(32));
    SetDlgItemText(IDC_PE_COST_LABEL, Term(88));
    for (int i = 0; i < 8; ++i) SetDlgItemText(kPeCustomLabels[i], Term(97 + i));
    SetDlgItemText(IDC_PE_UPC_LABEL, Term(90));
    SetDlgItemText(IDC_PE_PROMPT_LABEL, Term(89));
    SetDlgItemText(IDC_PE_SERIAL_PROMPT, StrFormatStr("%s Prompt", Term(163)));
    SetDlgItemText(IDC_PE_ORDER_POINT_LABEL, Term(91));
    SetDlgItemText(IDC_PE_SHIPPING_LABEL, "+ Shipping");
    SetDlgItemText(IDC_PE_LOCATION_LABEL, Term(396));
    SetDlgItemText(IDC_PE_MANUFACTURE_LABEL, Term(105));
    for (int n = 0; n < 6; ++n) SetDlgItemText(IDC_PE_LEVEL_NAME1 + n, FieldText(Head.PriceLevelNames[n]));
    SetDlgItemText(IDC_PE_ADDONS, Term(141));
}

// Tips are gathered as pairs of control id and text, the single ones first, then those that repeat
// per supplier, price level and option box, and are registered in one pass at the end.
void CProductEdit::AddTips() {
    Tips.Create(this);
    Tips.Activate(TRUE);
    const std::string supplier = Term(87), alternate = Term(159), item = Term(70);
    std::vector<std::pair<int, std::string>> tips = {
        {IDC_PE_CATEGORY, "Product Category, 250 max items"},
        {kPeSupplierBoxes[0], StrFormatStrStr("%s: %s", Term(44), supplier)},
        {IDC_PE_DEPT, StrFormatStr("%s, 250 max items", Term(58))},
        {IDC_PE_SAVE, "Save product information"},
        {IDC_PE_BUILD, "Define a list of parts that make this kit product"},
        {IDC_PE_ITEM, StrFormatStr("%s ID used in the sales screen", item)},
        {IDC_PE_DESC, "Product Description"},
        {IDC_PE_LONG_DESC, "Product Long Description"},
        {IDC_PE_STOCK, "Product Quantity in stock"},
        {IDC_PE_ORDER_QTY, "Suggested quantity to re-order"},
        {IDC_PE_ORDER_POINT, "Low quantity to trigger a re-order"},
        {IDC_PE_COST, "Product Cost can be entered directely or optionally calculated with cost subtotal and shipping "
                      "cost"},
        {IDC_PE_POINTS, "Customer points added when this product is sold"},
        {IDC_PE_REDEEM, "Customer points required to get this product for free"},
        {IDC_PE_SHIPPING, "Optional use. Cost of shipping/handling/overhead of this product"},
        {IDC_PE_COMMISSION, "Salesperson commission percentage of this product"},
        {IDC_PE_CONSIGNMENT, "Cost = Selling price * Consignment / 100"},
        {IDC_PE_INCLUDE, "Automatically includes this product in sale as a add-on"},
        {IDC_PE_UPSELL, "Offer this product at time of sale (Upsell)"},
        {IDC_PE_INSURANCE, "Offer insurance product, uses price1 as %"},
        {IDC_PE_ALTERNATE, "Offer alternate products when out of stock."},
        {IDC_PE_BIGGER, "The next size (bigger) product"},
        {IDC_PE_SMALLER, "The previous size (smaller) product"},
        {IDC_PE_CUSTOM_COM, "Send a BYTE command to the COM port"},
        {kPeCustomBoxes[0], "Custom field, set in Terminology menu"},
        {kPeCustomBoxes[1], "Custom field, set in Terminology menu"},
        {IDC_PE_UPC, "UPC, works the same as the Item#"},
        {IDC_PE_PROMPT, "Prompt message. Displays a message when this item is sold"},
        {IDC_PE_DATE, "The date this product arived"},
        {IDC_PE_PICTURE, "Picture name. Picture must be in Pics folder!"},
        {IDC_PE_LOCATION, "Product warehouse location"},
        {IDC_PE_PRINT, "Print a lable"},
    };
    for (int n = 1; n < 4; ++n)
        tips.emplace_back(kPeSupplierBoxes[n], StrFormatStrStr("%s %s used for purchase orders", alternate, supplier));
    for (int n = 0; n < 4; ++n) {
        tips.emplace_back(kPeSupplierItems[n], StrFormatStrStr("%s %s used for purchase orders", alternate, item));
        tips.emplace_back(kPeSupplierCosts[n], StrFormatStrStrStr("%s %s %s used for purchase orders", alternate, Term(44), Term(88)));
    }
    for (int n = 0; n < 6; ++n) {
        tips.emplace_back(IDC_PE_PRICE1 + n, "Price product will sell for at Level " + std::to_string(n + 1));
        tips.emplace_back(IDC_PE_MARKUP1 + n, "Markup% used to calculate price if not zero");
    }
    for (const COptionBox& box : kOptionBoxes) tips.emplace_back(box.Id, box.Tip);
    // An id with no control in the dialog is passed over rather than handed on as null.
    for (const auto& [id, text] : tips)
        if (CWnd* control = GetDlgItem(id)) Tips.AddTool(control, text);
}

// Each button is subclassed by a member of IconButtons, which has to live as long as the window
// does. That array has six places and i runs over icons, so a further icon needs both sizes
// raised.
void CProductEdit::SetButtonIcons() {
    const std::array<std::pair<int, UINT>, 6> icons = {{{IDC_PE_LEFT, IDI_PREVIOUS},
                                                        {IDC_PE_RIGHT, IDI_NEXT},
                                                        {IDC_PE_CLEAR_ALL, IDI_CLEAR_ALL},
                                                        {IDC_PE_PRINT, IDI_PRINT},
                                                        {IDC_PE_SAVE, IDI_OK},
                                                        {IDCANCEL, IDI_CANCEL}}};
    for (size_t i = 0; i < icons.size(); ++i) {
        CButtonST& button = IconButtons[i];
        button.SubclassDlgItem(icons[i].first, this);
        button.SetIcon(icons[i].second, 16, 16);
        button.SetAlign(CButtonST::ST_ALIGN_HORIZ);
        button.SetFlat(FALSE);
        button.SetDefaultColors();
    }
}

// Slides each group sideways until its first control stands margin to the right of the tab
// control's left edge. With the tab at 20, a first control at 830 and a margin of 10, d is 830 -
// 20 - 10 = 800, and moving by -800 puts the control at 30. A second run would find d = 0 and
// change nothing.
void CProductEdit::ArrangeTabGroups() {
    WINDOWPLACEMENT tab;
    Tabs.GetWindowPlacement(&tab);
    const int t = tab.rcNormalPosition.left;
    // Moved in this order, each group keeping its inner layout.
    const std::pair<const std::vector<int>*, int> groups[] = {{&DataGroup(), kDataMargin},
                                                             {&FunctionsGroup(), kFunctionsMargin},
                                                             {&OptionsGroup(), kDataMargin},
                                                             {&OrderingGroup(), kDataMargin}};
    for (const auto& [ids, margin] : groups) {
        WINDOWPLACEMENT first;
        GetDlgItem(ids->front())->GetWindowPlacement(&first);
        const int d = first.rcNormalPosition.left - t - margin;
        for (int id : *ids) MoveControl(id, -d);
    }
}

void CProductEdit::HideAllTabGroups() {
    for (int tab = 0; tab < 4; ++tab)
        for (int id : TabGroup(tab))
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
}

// After ArrangeTabGroups the four groups lie over one another, so they are hidden before one is
// shown. GetCurSel gives -1 when no tab is selected; the range check then leaves the window as it
// is, where TabGroup would have answered with the Functions group.
void CProductEdit::ShowTab(int index) {
    if (index < 0 || index > 3) return;
    HideAllTabGroups();
    for (int id : TabGroup(index))
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
}

void CProductEdit::OnTabChange(NMHDR*, LRESULT* result) {
    ShowTab(Tabs.GetCurSel());
    *result = 0;
}

// The range 0 to -1 selects the whole text, so typing replaces it.
void CProductEdit::FocusItemNumber() {
    GotoDlgCtrl(&ItemBox);
    ItemBox.SetSel(0, -1);
}

void CProductEdit::RepaintAll() {
    Invalidate(TRUE);
    UpdateWindow();
}

// Reads the boxes into WorkingCopy, then lets the outcome of SaveProduct decide. Written closes
// the dialog; Added and Replaced keep it open with the saved numbers on show and the item number
// selected for the next entry; Stopped leaves it open as it is. When ReadControls refuses a box,
// nothing is saved.
void CProductEdit::OnSave() {
    if (!ReadControls()) return;
    switch (SaveProduct(WorkingCopy, NewProduct == 1)) {
    case CProductSaveResult::Written:
        EndDialog(IDOK);
        return;
    case CProductSaveResult::Added:
    case CProductSaveResult::Replaced:
        SetDlgItemText(IDC_PE_ITEM, FieldText(WorkingCopy.ItemNumber));
        SetDlgItemText(IDC_PE_PRODUCT_NUMBER, std::to_string(WorkingCopy.ProductNumber));
        FocusItemNumber();
        return;
    case CProductSaveResult::Stopped:
        return;
    }
}

// A save with a direction attached. The window closes just when SaveProduct answers Written;
// otherwise it stays open.
void CProductEdit::OnLeft() {
    BrowseDirection = kBrowsePrevious;
    OnSave();
}

void CProductEdit::OnRight() {
    BrowseDirection = kBrowseNext;
    OnSave();
}

// After Yes the emptied working copy is loaded into the boxes; the product files keep the old
// record until a save.
void CProductEdit::OnClearAll() {
    if (AfxMessageBox("Clear all fields?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    WorkingCopy.Clear();
    LoadControls();
    RepaintAll();
}
