/*
 * Shows a read-only window about the product behind one line of the current sale. ShowProductInfo
 * puts the line's product number into the dialog's own product record and runs it modally.
 * OnInitDialog checks the access right and reads the full record by that number, and only then
 * does Fill write the rows, mixing product fields with fields of the sale line. OnPaint loads the
 * picture and scales it into its frame each time the window is drawn.
 */
#include "sale/product_info.h"

#include "platform/msgbox.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "resources/icons.h"
#include "resources/line_windows.h"
#include "resources/touch_pictures.h"
#include "sale/line_edits.h"
#include "sale/sale.h"
#include "store/access_check.h"
#include "store/head.h"
#include "store/lists.h"
#include "store/localset.h"
#include "terms/numbers.h"
#include "terms/termtable.h"

namespace {

constexpr const char* kSelectLineFirst = "Select an item in the sales list first.";

// The terms of the labels, in the order of the rows; 0 for a fixed text.
constexpr int kLabelTerms[kProductInfoRows] = {70, 22, 90, 20, 88, 58, 45, 87, 396, 26, 0, 544};
// Index of the markup in both kLabelTerms and the values of Fill; it has to move along when rows
// are added or reordered.
constexpr int kMarkupRow = 11;

bool IsBareFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// A price of 15 over a cost of 10 gives 50. The early return also keeps the division from a zero
// cost.
std::string MarkupText(float price, float cost) {
    if (cost == 0) return {};
    return FormatPercent((price - cost) / cost * 100);
}

// Returns a rectangle relative to the frame's own corner, and an empty one when a size is zero or
// negative, which OnPaint takes as nothing to draw.
CRect FitPicture(int w, int h, int pw, int ph) {
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return {};
    const double sx = static_cast<double>(w) / pw;
    const double sy = static_cast<double>(h) / ph;
    // The smaller scale wins, so the picture fits both ways. A 400 x 100 picture in a 200 x 200
    // frame has scales 0.5 and 2: it is drawn 50 high from top 75.
    if (sy > sx) {
        const double drawn = sx * ph;
        const int top = static_cast<int>((h - drawn) / 2);
        return CRect(0, top, w, top + static_cast<int>(drawn));
    }
    const double drawn = sy * pw;
    const int left = static_cast<int>((w - drawn) / 2);
    return CRect(left, 0, left + static_cast<int>(drawn), h);
}

std::string ProductPicturePath(const CProduct& product) {
    {
        // Head is shared, so the flag is read under its mutex; the block releases it before the
        // path is put together.
        std::lock_guard lock(HeadMutex);
        if (!Head.ShowProductPictures) return {};
    }
    const std::string name = FieldText(product.Picture);
    // A name from the product file is only ever a file of the picture folder.
    if (!IsBareFileName(name)) return {};
    return LocalSet.GetFileName("Picture") + name;
}

BEGIN_MESSAGE_MAP(CProductInfo, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CProductInfo::CProductInfo(CWnd* parent) : CDialog(IDD_PRODUCT_INFO, parent) {}

BOOL CProductInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    if (AccessRefused(kRightProductInfo)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The number set by ShowProductInfo is the search key, and the read fills the rest of the same
    // record.
    if (!ProductRecord.ReadByNumber(ProductRecord.ProductNumber)) {
        AfxMessageBox(kSelectLineFirst);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    MakePictureButton(Ok, IDOK, this, IDI_OK);
    Fill();
    return TRUE;
}

void CProductInfo::Fill() {
    for (int i = 0; i < kProductInfoRows; ++i)
        if (kLabelTerms[i]) SetDlgItemText(IDC_PI_LABEL + i, TermTable.Term(kLabelTerms[i]));
    const CProduct& p = ProductRecord;
    const CSaleItem& line = CurrentSale.Items[Slot >= 0 && Slot < kSaleItems ? Slot : 0];
    std::string supplier;
    {
        std::lock_guard lock(CListTable::ListTableMutex());
        supplier = VendorList.GetName(p.Vendors[0]);
    }
    // The order must match kLabelTerms, since label and value of a row share one index.
    // Description and Price come from the sale line, so they may differ from the product's own.
    const std::string values[kProductInfoRows] = {
        FieldText(p.ItemNumber),
        FieldText(line.Description),
        FieldText(p.UPC),
        FormatQty(p.Stock),
        FormatNumber(p.Cost),
        DeptList.GetName(p.Department),
        CatList.GetName(p.Category),
        supplier,
        LocationList.GetName(p.Location),
        FormatNumber(line.Price),
        FormatNumber(p.Prices[0]),
        MarkupText(line.Price, p.Cost),
    };
    for (int i = 0; i < kProductInfoRows; ++i) SetDlgItemText(IDC_PI_VALUE + i, values[i]);
    // Without a cost MarkupText is empty, so the row's label goes as well.
    if (p.Cost == 0) {
        GetDlgItem(IDC_PI_LABEL + kMarkupRow)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_PI_VALUE + kMarkupRow)->ShowWindow(SW_HIDE);
    }
}

void CProductInfo::OnPaint() {
    CPaintDC dc(this);
    const std::string path = ProductPicturePath(ProductRecord);
    if (path.empty()) return;
    CPicture picture;
    if (!picture.Load(path)) return;
    CRect frame;
    GetDlgItem(IDC_PI_PICTURE)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    const CSize size = picture.GetSize(&dc);
    const CRect fitted = FitPicture(frame.Width(), frame.Height(), size.cx, size.cy);
    if (fitted.Width() <= 0 || fitted.Height() <= 0) return;
    // The fitted rectangle starts at the frame's corner, so the frame's place in the window is
    // added to it.
    picture.Render(&dc, frame.left + fitted.left, frame.top + fitted.top, fitted.Width(), fitted.Height());
}

void ShowProductInfo(int16_t slot) {
    CProductInfo info;
    info.Slot = slot >= 0 && slot < kSaleItems ? slot : 0;
    info.ProductRecord.ProductNumber = CurrentSale.Items[info.Slot].Product;
    info.DoModal();
}
