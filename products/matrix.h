#pragma once
// Product matrices: one base product made into a product for every combination of the entries
// of chosen modifier lists ("New Matrix"), and the list of the stored matrices ("List All
// Matrix"). The Matrix file keeps each matrix's base as it was made.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/listview.h"
#include "platform/wnd.h"
#include "store/products.h"

constexpr const char* kMatrixBaseItem = "Matrix Base";

// The entry names of the modifier lists the ask bits name ("Mod 1" is bit 0), each list in
// its stored order; a ticked list without entries is left out.
std::vector<std::vector<std::string>> MatrixLists(uint16_t askBits);

// Makes the matrix of the base: the matrix record, then one product per combination, the first
// written over the placeholder product of that number. Everything is checked before anything
// is made; refused (0, after a message) when the item numbers could repeat or are stored
// already, the products would pass 65,000 or the matrix record cannot be stored. Returns the
// matrix number.
uint16_t CreateMatrix(CProduct base, uint16_t placeholder, const std::string& name, const std::string& itemBase,
                      const std::vector<std::vector<std::string>>& lists);

// The item number of the k-th product of a matrix (k from 1).
std::string MatrixItemNumber(const std::string& itemBase, int k);

// Reviews the made products one after another: open(item) runs the editor on one and returns
// its move request (kBrowsePrevious, kBrowseNext, anything else ends). Previous on the first
// beeps and opens it again; next after the last returns to the first.
void ReviewMatrix(const std::string& itemBase, const std::function<int32_t(const std::string&)>& open);

// The stored matrices' names and numbers, in file order; none when there is no Matrix file.
std::vector<std::pair<std::string, uint16_t>> StoredMatrices();

class CMatrixNew : public CDialog {
public:
    explicit CMatrixNew(CWnd* parent = nullptr);
    uint16_t BaseNumber = 0;    // the placeholder product's number
    uint16_t MatrixNumber = 0;  // set by Create Matrix
    CProduct Base;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnBaseProduct();
    void OnModifiers();
    void OnCreate();
    DECLARE_MESSAGE_MAP()
};

class CMatrixList : public CDialog {
public:
    explicit CMatrixList(CWnd* parent = nullptr);
    uint16_t MatrixNumber = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    void TakeSelected();
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl List;
};
