/*
 * Checks two files of the data folder byte by byte: WS.tlr, a block of fixed-width web texts, and
 * AddOn.tlr, a header followed by 96-byte records of add-on lists. Objects are saved, the raw
 * bytes are compared at fixed offsets, and the data is read back through the same classes. The
 * add-on tests also follow how ids are given out and what happens when a name is already taken,
 * including a second save made while the question is still open.
 */
#include <filesystem>
#include <string>

#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "store/addons.h"
#include "store/localset.h"
#include "store/webtexts.h"
#include "support/test_support.h"

namespace {

class WebTextsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // WsTexts is global, so it is set back to its default texts before each test.
        WsTexts = CWsTexts();
    }
};

TEST_F(WebTextsTest, SaveWritesTheSevenTextsInFileOrder) {
    SetFieldText(WsTexts.ProductName, "Shop POS");
    SetFieldText(WsTexts.Email, "help@example.com");
    SetFieldText(WsTexts.Website, "www.example.com");
    SetFieldText(WsTexts.Advertisement, "Buy more");
    SetFieldText(WsTexts.ContactInfo, "Main St 1\r\nTown");
    SetFieldText(WsTexts.Aim, "shopaim");
    SetFieldText(WsTexts.Forum, "forum.example.com");
    WsTexts.Save();

    auto bytes = ReadBytes(Data + "WS.tlr");
    // The widths add up to this size: 80 for the name, twice 1000 for contact and advertisement,
    // and four times 80 for the rest.
    ASSERT_EQ(bytes.size(), 2400u);
    const struct {
        size_t at;
        const char* text;
    } kFields[] = {{0, "Shop POS"},         {80, "Main St 1\r\nTown"}, {1080, "Buy more"}, {2080, "help@example.com"},
                   {2160, "www.example.com"}, {2240, "shopaim"},       {2320, "forum.example.com"}};
    for (const auto& f : kFields) EXPECT_EQ(TextAt(bytes, f.at), f.text) << f.at;

    // The texts in memory are wiped first, so the values checked below must have come from the
    // file.
    WsTexts = CWsTexts();
    WsTexts.Load();
    EXPECT_EQ(FieldText(WsTexts.ContactInfo), "Main St 1\r\nTown");
    EXPECT_EQ(FieldText(WsTexts.Forum), "forum.example.com");
    EXPECT_EQ(FieldText(WsTexts.Email), "help@example.com");
}

TEST_F(WebTextsTest, AFullFieldIsStoredWithItsEndingZero) {
    // Fills the field to its last byte, leaving no ending zero. Saving must give up the last
    // character for it, so 79 of 80 remain; otherwise the text would run on into the forum address
    // at 2320.
    std::memset(WsTexts.Aim, 'a', sizeof WsTexts.Aim);
    WsTexts.Save();
    WsTexts.Load();
    EXPECT_EQ(FieldText(WsTexts.Aim), std::string(79, 'a'));
    EXPECT_EQ(TextAt(ReadBytes(Data + "WS.tlr"), 2240), std::string(79, 'a'));
}

TEST_F(WebTextsTest, AMissingFileLeavesTheTexts) {
    SetFieldText(WsTexts.Website, "kept");
    WsTexts.Load();
    EXPECT_EQ(FieldText(WsTexts.Website), "kept");
    // This is the default from the constructor, so a missing file blanks neither the defaults nor
    // the texts already set.
    EXPECT_EQ(FieldText(WsTexts.ProductName), "Tillora POS");
    EXPECT_FALSE(std::filesystem::exists(Data + "WS.tlr"));
}

class AddOnTest : public DataFolderTest {
protected:
    static CAddOnGroup Group(const std::string& name, uint16_t firstAddOn) {
        // The id is left alone because Save gives it out; a test that needs it reads it from the
        // group afterwards.
        CAddOnGroup group;
        group.SetName(name);
        group.MaxChoices = 2;
        group.AddOns[0] = firstAddOn;
        return group;
    }
    std::vector<uint8_t> File() const { return ReadBytes(Data + "AddOn.tlr"); }
};

TEST_F(AddOnTest, TheFirstListGetsIdOne) {
    CAddOnGroup group = Group("Toppings", 12);
    // The value 5 has bits 0 and 2 set; it must come back as a 32-bit number at offset 92 of the
    // record.
    group.DefaultChoices = 0x5;
    ASSERT_TRUE(group.Save());
    EXPECT_EQ(group.Id, 1);
    auto bytes = File();
    ASSERT_EQ(bytes.size(), 102u);
    // The header holds three 16-bit numbers: a 1 at the start, the count of lists, and the next id
    // to give out. After one save the count is 1 and the next id 2.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 0), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 2), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 4), 2);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 6 + 2), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 6 + 4), 12);
    EXPECT_EQ(TextAt(bytes, 6 + 68), "Toppings");
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 6 + 92), 5u);

    CAddOnGroup read;
    ASSERT_TRUE(read.ReadById(1));
    EXPECT_EQ(read.GetName(), "Toppings");
    EXPECT_EQ(read.MaxChoices, 2);
}

TEST_F(AddOnTest, ReadByIdRefusesIdsNeverGiven) {
    ASSERT_TRUE(Group("A", 1).Save());
    ASSERT_TRUE(Group("B", 2).Save());
    CAddOnGroup read;
    EXPECT_FALSE(read.ReadById(0));
    // The header already names 3 as the next id, but no list has it yet, so the upper limit has to
    // exclude it.
    EXPECT_FALSE(read.ReadById(3)) << "the next id";
    EXPECT_TRUE(read.ReadById(2));
    EXPECT_EQ(read.AddOns[0], 2);
}

TEST_F(AddOnTest, ReadByIdOnAMissingFileMakesItEmpty) {
    CAddOnGroup read;
    EXPECT_FALSE(read.ReadById(1));
    // Although the read fails, it leaves a file with just the 6-byte header.
    EXPECT_EQ(File().size(), 6u);
}

TEST_F(AddOnTest, ANameOfThirtyCharactersKeepsTwentyThree) {
    CAddOnGroup group = Group(std::string(30, 'n'), 1);
    ASSERT_TRUE(group.Save());
    // The name lies between offsets 68 and 92 of the record, which is 24 bytes: 23 characters and
    // the ending zero.
    EXPECT_EQ(TextAt(File(), 6 + 68), std::string(23, 'n'));
}

TEST_F(AddOnTest, TheSameNameInOtherCaseAsksBeforeReplacing) {
    ASSERT_TRUE(Group("Pizza", 1).Save());
    ASSERT_TRUE(Group("Salad", 2).Save());
    // The question is asked with the file let go: another register saves a list meanwhile.
    bool heldDuringQuestion = true;
    std::vector<std::string> asked;
    SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned type) {
        asked.push_back(text);
        EXPECT_EQ(type & 0x0F, MB_YESNO);
        CFile probe;
        heldDuringQuestion = !probe.Open(Data + "AddOn.tlr", OpenFlags::ReadWrite);
        // The probe must be closed before the save below, or it would itself hold the file against
        // it.
        probe.Close();
        // "Soup" is a new name, so this save inside the handler asks no question and does not call
        // the handler again.
        EXPECT_TRUE(Group("Soup", 3).Save());
        return IDYES;
    });
    CAddOnGroup upper = Group("PIZZA", 9);
    EXPECT_TRUE(upper.Save());
    SetMessageBoxHandler(nullptr);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Replace Pizza?");
    EXPECT_FALSE(heldDuringQuestion);
    // Replacing a list keeps its id, so whatever refers to list 1 stays valid.
    EXPECT_EQ(upper.Id, 1);
    auto bytes = File();
    ASSERT_EQ(bytes.size(), 6u + 96 * 3);
    // PIZZA, Salad and Soup make three lists and the next id is 4. Had the first save written back
    // the header it read before the question, Soup would be lost.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 2), 3);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 4), 4);
    EXPECT_EQ(TextAt(bytes, 6 + 68), "PIZZA");
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 6 + 2), 1);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 6 + 4), 9);
    EXPECT_EQ(TextAt(bytes, 6 + 96 * 2 + 68), "Soup");
}

TEST_F(AddOnTest, AnsweringNoKeepsTheStoredListWithAChord) {
    ASSERT_TRUE(Group("Pizza", 1).Save());
    const auto before = File();
    CRecordingSoundService speaker;
    SetSoundService(&speaker);
    MessageBoxRecorder answers(IDNO);
    // Answering no still returns true: the user made a choice, and nothing failed.
    EXPECT_TRUE(Group("pizza", 5).Save());
    // The service is taken out before the local speaker goes out of scope. The question above
    // shows the stored spelling, "Pizza", and not the new one.
    SetSoundService(nullptr);
    EXPECT_EQ(answers.Texts, std::vector<std::string>{"Replace Pizza?"});
    EXPECT_EQ(File(), before);
    ASSERT_EQ(speaker.Calls().size(), 1u);
    EXPECT_EQ(speaker.Calls()[0].What, "chord");
}

TEST_F(AddOnTest, AFullListIsRefusedRatherThanWrapped) {
    // The next id is the highest that 16 bits can hold. Giving it out would make the following one
    // 0, which ReadById refuses, and later ids would repeat.
    const CAddOnHeader header{1, 0, 0xFFFF};
    std::vector<uint8_t> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);
    WriteBytes(Data + "AddOn.tlr", bytes);
    MessageBoxRecorder answers;
    EXPECT_FALSE(Group("Last", 1).Save());
    ASSERT_EQ(answers.Texts.size(), 1u);
    // The refusal comes before anything is written, so the header keeps its count of 0 and its
    // next id.
    EXPECT_EQ(File(), bytes);
}

}  // namespace
