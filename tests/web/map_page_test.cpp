// "Map.html": the destination line, the page's escaping and encoding, the key, a page that
// cannot be written.
#include <filesystem>

#include "web/map_page.h"
#include "platform/file.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "store/head.h"
#include "store/localset.h"
#include "support/test_support.h"

namespace {

// 40 letters, 2 marks and 44 digits make 86 characters, the full length of a key, with '-' and '_'
// both present so that they are tested as allowed.
const std::string kKey = std::string(40, 'A') + "-_" + std::string(44, '9');

// Runs each test with a fresh Head holding two shop lines, and swaps sound and shell for
// recorders, so a test can see the tone and the opened page without a speaker or a browser.
class MapPageTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Head = CHead();
        Head.StoreInfoOnReceipt = 0x03;
        SetFieldText(Head.StoreInfoLine(1), 50, "S\xF8ren's Cykler");  // 1252 "ø"
        SetFieldText(Head.StoreInfoLine(2), 50, "Vestergade 1 <8000>");
        SetSoundService(&Sounds);
        SetShellOpenHandler([this](const std::string& target) {
            Opened.push_back(target);
            return 42;
        });
    }
    // The shell handler captures this and the sound service points at a member, so both are
    // unhooked before the fixture goes.
    void TearDown() override {
        SetShellOpenHandler(nullptr);
        SetSoundService(nullptr);
        DataFolderTest::TearDown();
    }
    std::string PagePath() const { return LocalSet.GetFileName("Map"); }
    CRecordingSoundService Sounds;
    std::vector<std::string> Opened;
};

bool Has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

// Follows one address through both encodings: the same apostrophe must become \' in the script and
// &#39; in the field.
TEST_F(MapPageTest, TheAddressesStandEscapedInTheScriptAndTheFields) {
    ASSERT_TRUE(SaveMapKey(kKey));
    ShowAddressMap("O'Brien Street 4", "", "", "8000");
    ASSERT_EQ(Opened, std::vector<std::string>{PagePath()});
    // parent_path of a folder ending in a slash only drops the slash, so this places the page
    // directly in the program folder.
    EXPECT_EQ(std::filesystem::path(PagePath()).parent_path(), std::filesystem::path(LocalSet.ProgramFolder()).parent_path());
    const std::string page = ReadText(PagePath());
    EXPECT_TRUE(Has(page, "<title>Google Map and Directions</title>"));
    EXPECT_TRUE(Has(page, "var ToAdr = 'O\\'Brien Street 4, ,  8000';"));
    EXPECT_TRUE(Has(page, "value='O&#39;Brien Street 4, ,  8000'"));
    // The shop's lines joined by ", ", in UTF-8, with & < > kept out of the markup.
    EXPECT_TRUE(Has(page, "var FmrAdr = 'S\xC3\xB8ren\\'s Cykler, Vestergade 1 \\x3C8000\\x3E, ';"));
    EXPECT_TRUE(Has(page, "value='S\xC3\xB8ren&#39;s Cykler, Vestergade 1 &lt;8000&gt;, '"));
    EXPECT_TRUE(Has(page, "?key=" + kKey + "&amp;callback=initialize"));
    for (const char* part : {"id=\"fromAddress\" name=\"from\"", "id=\"toAddress\" name=\"to\"", "value=\"Get Directions!\"",
                             "value=\"  Print  \"", "id=\"map_canvas\"", "id=\"directions\"", "Step by Step Directions",
                             "<option value=\"en\" selected=\"selected\">English</option>", "Map and Directions",
                             "' not found'", "An unknown error occurred."})
        EXPECT_TRUE(Has(page, part)) << part;
    EXPECT_TRUE(Sounds.Calls().empty());

    // A second page replaces the first.
    WriteMapPage("Torvet 2");
    // Proves that the old content is gone and not merely overwritten at its start.
    EXPECT_FALSE(Has(ReadText(PagePath()), "O&#39;Brien"));
    EXPECT_EQ(Opened.size(), 2u);
}

// Calls MapPageText directly, with no file and no UTF-8 step. The backslash is doubled for the
// script but stays single in the attribute, where it has no meaning.
TEST_F(MapPageTest, AScriptBreakingAddressStaysInsideItsString) {
    const std::string page = MapPageText("a", "x\\'</script><b>&\r\n", "");
    EXPECT_TRUE(Has(page, "var ToAdr = 'x\\\\\\'\\x3C/script\\x3E\\x3Cb\\x3E\\x26\\x0D\\x0A';"));
    EXPECT_TRUE(Has(page, "value='x\\&#39;&lt;/script&gt;&lt;b&gt;&amp;\r\n'"));
    // The template has no bold tag of its own, so a hit here could come only from the address.
    EXPECT_FALSE(Has(page, "<b>"));
}

// The exclusive hold makes the Open in WriteMapPage fail, which must leave the old content, sound
// one tone and open nothing.
TEST_F(MapPageTest, APageThatCannotBeWrittenOnlySoundsTheTone) {
    WriteText(PagePath(), "old page");
    CFile holder;  // another program holds the page
    ASSERT_TRUE(holder.Open(PagePath(), CFile::modeReadWrite | CFile::shareExclusive));
    WriteMapPage("Torvet 2");
    ASSERT_EQ(Sounds.Calls().size(), 1u);
    EXPECT_EQ(Sounds.Calls()[0].What, "Beep");
    EXPECT_EQ(Sounds.Calls()[0].Frequency, 100);
    EXPECT_EQ(Sounds.Calls()[0].Milliseconds, 300);
    EXPECT_TRUE(Opened.empty());
    // The exclusive hold has to end before the page can be read back.
    holder.Close();
    EXPECT_EQ(ReadText(PagePath()), "old page");
}

TEST_F(MapPageTest, OnlyAKeyOfTheServicesFormIsKept) {
    struct Case {
        std::string Key;
        bool Kept;
    };
    const Case kCases[] = {
        {kKey, true},
        {kKey.substr(1), false},               // 85 characters
        {kKey + "A", false},                   // 87
        {kKey.substr(1) + "&", false},         // would reach into the address
        {kKey.substr(1) + " ", false},
        {"", true},                            // no key
    };
    for (const Case& c : kCases) {
        // A good key is stored before each case, so a refused key must show the earlier one still
        // in place, while an accepted one, the empty key included, replaces it.
        ASSERT_TRUE(SaveMapKey(kKey));
        EXPECT_EQ(SaveMapKey(c.Key), c.Kept) << c.Key;
        EXPECT_EQ(LoadMapKey(), c.Kept ? c.Key : kKey) << c.Key;
    }
    // Written past SaveMapKey: 86 bytes, the right length, with one quote that only the character
    // test can catch.
    WriteText(Data + "MapKey.tlr", kKey.substr(1) + "\"");  // damaged on the disk
    EXPECT_EQ(LoadMapKey(), "");
    // MapPageText checks the key again by itself, since a quote here would end the src attribute
    // of the script tag.
    EXPECT_TRUE(Has(MapPageText("a", "b", kKey.substr(1) + "\""), "?key=&amp;callback"));
}

}  // namespace
