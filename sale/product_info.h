#pragma once
// "Product Information": the product behind a line of the current sale, read only: its item
// number, the line's description, UPC, stock, cost, department, category, supplier and location,
// the line's price beside the retail price, the markup and the picture. Guarded by right 52.
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/wnd.h"
#include "store/products.h"

// The markup the price gives over the cost, as a percent text; empty for a cost of 0.
std::string MarkupText(float price, float cost);
// Where a picture of pw x ph goes in a frame of w x h: across the whole width, centred down,
// when the frame is relatively taller; else across the whole height, centred across.
CRect FitPicture(int w, int h, int pw, int ph);
// The picture file of a product in the picture folder; empty when pictures are not shown or the
// name is not a bare file name.
std::string ProductPicturePath(const CProduct& product);

class CProductInfo : public CDialog {
public:
    explicit CProductInfo(CWnd* parent = nullptr);

    CProduct ProductRecord;  // the caller sets its ProductNumber
    int16_t Slot = 0;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void Fill();

    CButtonST Ok;
    DECLARE_MESSAGE_MAP()
};

// Opens the window for a line of the current sale.
void ShowProductInfo(int16_t slot);
