#pragma once
// "Inventory Find": a short list of products that follows each keystroke, the details and
// picture of the product picked in it, and its alternates and upsell offer, any of which can be
// chosen instead. In add mode the window offers "Add". After OK the chosen product's number (0:
// none was shown) and item number are read.
//
//     CInvFind find;
//     find.AddFlag = add;
//     find.SearchText = typed;
//     if (find.DoModal() == IDOK && find.ChosenProduct != 0) Use(find.ChosenProduct);
#include <cstdint>
#include <string>
#include <vector>

#include "platform/listview.h"
#include "platform/wnd.h"

struct CProduct;

constexpr int kInventoryFindRows = 20;

// The product numbers of the first 20 products in index order whose description, item number
// and UPC, joined by blanks, hold the text with case ignored; products both hidden from search
// and discontinued are passed by. Reads only the index and summaries in memory.
std::vector<uint16_t> FindInventoryProducts(const std::string& text);

class CInvFind : public CDialog {
public:
    explicit CInvFind(CWnd* parent = nullptr);

    uint8_t AddFlag = 0;
    std::string SearchText;
    uint16_t ChosenProduct = 0;
    std::string ChosenItemNumber;
    // The product whose details show; 0 when none.
    uint16_t ShownProduct = 0;

    static constexpr UINT kSearchMessage = 0x800A;
    static constexpr UINT kSelectionMessage = 0x800B;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnTextChange();
    void OnSearchClick(NMHDR* header, LRESULT* result);
    void OnAlternateClick(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnAdvanced();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpList(CListCtrl& list, int id, COLORREF colour, int columns);
    void Search();
    void ShowDetails(uint16_t product);
    void ShowAlternates(uint16_t product);
    void AddAlternateRow(const CProduct& product);
    void PutCaptionRow(CListCtrl& list, int column, const std::string& text);
    uint16_t RowProduct(const CListCtrl& list, int row) const;
    void ChooseProduct(uint16_t product);

    CListCtrl SearchList, Alternates;
};
