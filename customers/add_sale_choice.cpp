/*
 * Asks a two-way question in a modal window and returns the answer as a number: the caller's texts
 * are set before it opens, a button stores 1 or 2 and closes it, and cancelling gives 0.
 */
#include "customers/add_sale_choice.h"

#include "customers/customer_windows.h"
#include "resources/add_sale.h"

BEGIN_MESSAGE_MAP(CCustomerAddSale, CDialog)
    ON_BN_CLICKED(IDC_AS_FIRST, OnFirst)
    ON_BN_CLICKED(IDC_AS_SECOND, OnSecond)
END_MESSAGE_MAP()

CCustomerAddSale::CCustomerAddSale(CWnd* parent) : CDialog(IDD_ADD_SALE, parent) {}

BOOL CCustomerAddSale::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_AS_FIRST_TEXT, FirstText);
    SetDlgItemText(IDC_AS_SECOND_TEXT, SecondText);
    // Drops the answer of an earlier showing of the same object.
    Result = 0;
    return TRUE;
}

void CCustomerAddSale::OnFirst() {
    Result = 1;
    EndDialog(IDOK);
}

void CCustomerAddSale::OnSecond() {
    Result = 2;
    EndDialog(IDOK);
}

void CCustomerAddSale::OnOK() { OnFirst(); }

void CCustomerAddSale::OnCancel() {
    Result = 0;
    CDialog::OnCancel();
}

int RunAddSaleChoice(const std::string& first, const std::string& second) {
    CCustomerAddSale choice;
    choice.FirstText = first;
    choice.SecondText = second;
    choice.DoModal();
    return choice.Result;
}
