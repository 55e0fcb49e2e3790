// The List Builder's "Label Def" opens the customer label design on the product label printer.
#include <gtest/gtest.h>

#include "customers/list_builder_dlg.h"
#include "platform/printer.h"
#include "print/labels.h"
#include "resources/label_layouts.h"
#include "resources/list_builder.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

// Follows the label button of the List Builder into the design window it opens, types a size of 14
// there, and looks for that value in Retail.pos after both windows have closed.
class ListBuilderLabelTest : public DataFolderTest {};

TEST_F(ListBuilderLabelTest, LabelDefOpensTheCustomerLabelDesign) {
    Head = CHead();
    ASSERT_EQ(Head.Save(), 0);
    TermTable = CTermTable();
    TermTable.BuildDefaultTerms();
    AddPagePrinter("Address labels", 406, 203, 203);
    LocalSet.SetPrinter("Address labels", "CUPS", "", 7);
    CUiDriver driver;
    bool opened = false;
    driver.OnDialog(IDD_LIST_BUILDER, [&](CWindowProbe& d) {
        // Set up before the click below, which opens the inner window.
        driver.OnDialog(IDD_CUST_LABEL_LAYOUT, [&](CWindowProbe& design) {
            opened = design.As<CCustLabelLayout>() != nullptr;
            design.SetText(IDC_LABEL_SIZE, "14");
            design.Click(IDOK);
        });
        d.Click(IDC_LB_LABEL_DEF);
        d.Click(IDOK);
    });
    CReminderControl window;
    window.DoModal();
    // False also when the design window never came up, as the flag is set just inside its handler.
    EXPECT_TRUE(opened);
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos"))[15219], 14);
}
}  // namespace
