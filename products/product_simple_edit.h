#pragma once
// "Product Simple Edit": the everyday fields of one product on one screen. The window keeps its
// record after a save, so the next product is typed over the last one and saved again.
//
//     CProductSimpleEdit edit;
//     edit.State = kSimpleNewProduct;
//     edit.DoModal();
#include <cstdint>
#include <string>

#include "platform/combobox.h"
#include "platform/tooltip.h"
#include "platform/wnd.h"
#include "store/products.h"

constexpr uint8_t kSimpleNewProduct = 0;
constexpr uint8_t kSimpleSavedProduct = 1;

enum class CSimpleSaveResult {
    Stopped,   // a question answered No, a check or a write failed: nothing (more) was written
    Added,     // appended as a new product
    Written,   // written over a stored product (this window's own or the one of its item number)
};

// Save: the questions, the checks and the write of the record; the state follows what was
// stored. stockEdited: the In Stock box was changed, else an update keeps the stored stock.
CSimpleSaveResult SaveSimpleProduct(CProduct& record, uint8_t& state, bool stockEdited);
// Full Edit's store before the full editor opens on the record's item number. False when the
// editor must not open (no item number, a failed write).
bool StoreForFullEdit(CProduct& record, uint8_t& state, bool stockEdited);

class CProductSimpleEdit : public CDialog {
public:
    explicit CProductSimpleEdit(CWnd* parent = nullptr);

    uint8_t State = kSimpleNewProduct;
    CProduct Record;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnSave();
    void OnFullEdit();
    void OnModifiers();
    void OnLookupSetFocus(UINT id);
    void OnDeptChosen();
    void OnCategoryChosen();
    void OnSupplierChosen();
    void OnCostChange();
    void OnMarkupChange();
    void OnPriceSetFocus();
    void OnPriceKillFocus();
    void OnPictureNameDone();
    void OnPictureChoice();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void SetCaptions();
    void AddTips();
    void ShowRecord();
    void ReadFields();
    void PriceFromMarkup();
    void SelectName(CComboBox& box, const std::string& name);
    bool StockEdited();

    CComboBox Department, Category, Supplier, TaxBox;
    CToolTipCtrl Tips;
    std::string ShownStock;
    bool Showing = false;
};
