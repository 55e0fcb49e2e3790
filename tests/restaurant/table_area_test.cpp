// "Select Area": the table areas named from the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "resources/prompts.h"
#include "restaurant/table_area.h"
#include "store/localset.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

class TableAreaTest : public DataFolderTest {};

TEST_F(TableAreaTest, TableAreasComeFromTheLayoutWhichIsMadeWhenMissing) {
    // The area the register has now. Escape chooses nothing, so AskTableArea is expected to give
    // this 4 back.
    LocalSet.TableArea = 4;
    CUiDriver driver;
    driver.OnDialog(IDD_ASKTBLNUM, [](CWindowProbe& d) {
        EXPECT_EQ(d.Caption(), "Select Area");
        for (int s = 0; s < 12; ++s) EXPECT_EQ(d.Text(IDC_CHOICE_1 + s), std::to_string(s + 1));
        d.Key(VK_ESCAPE);
    });
    EXPECT_EQ(AskTableArea(), 4);
    // Asking for the area was enough to write the missing file.
    EXPECT_EQ(FileSize(DataPath("Table.tlr")), 13920);

    CTableLayout layout;
    // Names are indexed from 0 and areas count from 1: index 6 is the seventh button, and clicking
    // it returns area 7. The layout is written as raw bytes, so the file has exactly the
    // structure's own form.
    SetFieldText(layout.SectionNames[6], "Garden");
    WriteBytes(DataPath("Table.tlr"), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&layout),
                                                            reinterpret_cast<uint8_t*>(&layout) + sizeof layout));
    driver.OnDialog(IDD_ASKTBLNUM, [](CWindowProbe& d) {
        EXPECT_EQ(d.Text(IDC_CHOICE_1 + 6), "Garden");
        d.Click(IDC_CHOICE_1 + 6);
    });
    EXPECT_EQ(AskTableArea(), 7);
}

}  // namespace
