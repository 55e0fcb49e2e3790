// The register's ways into Sales Control and the sales with an item.
#include "register/find_sales.h"
#include "register/current_sale.h"
#include "register/function_popups.h"
#include "register/touch.h"
#include "sale/sale.h"
#include "sale/sale_finders.h"

void RunFindSales(CTouch& touch) {
    if (CurrentSale.IsOpen()) (void)CurrentSale.Save();  // the sale in memory goes on; the next save stores it
    CFindSales find(&touch);
    find.FindMode = 1;
    find.OpenOnly = 1;
    if (find.DoModal() == IDOK) {
        touch.ShownInvoiceNumber = CurrentSale.InvoiceNumber;
        touch.RefreshSale();
        touch.RefreshSalesList();
    }
    RefreshSideWindows();
}

int32_t RunListSalesWithItem(CTouch& touch, uint16_t product) {
    CListSalesWithItem list(&touch);
    list.ItemProductNumber = product;
    return list.DoModal() == IDOK ? list.ChosenInvoice : -1;
}
