// The register's sounds: through the sound service, silent on a muted register.
#include <gtest/gtest.h>

#include "platform/sound.h"
#include "store/localset.h"
#include "store/sounds.h"
#include "support/test_support.h"

namespace {

// Routes the sounds to a recorder for the length of a test, so each test can read back which calls
// got through and with what arguments.
class SoundTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        SetSoundService(&Speaker);
    }
    void TearDown() override {
        // The recorder dies with the fixture, so the service is unset first and no later sound can
        // reach it.
        SetSoundService(nullptr);
        DataFolderTest::TearDown();
    }
    CRecordingSoundService Speaker;
};

TEST_F(SoundTest, SoundsGoToTheService) {
    LocalSet.ListFlags = 0;
    SoundBeep(100, 200);
    PlayDing();
    PlayChord();
    auto calls = Speaker.Calls();
    // Stops the test here if a call is missing, since the lines below index up to calls[2].
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].What, "Beep");
    EXPECT_EQ(calls[0].Frequency, 100);
    EXPECT_EQ(calls[0].Milliseconds, 200);
    EXPECT_EQ(calls[1].What, "Ding");
    EXPECT_EQ(calls[2].What, "chord");
}

TEST_F(SoundTest, MuteSoundSilencesAllThreeAndIsReadAtEachCall) {
    // The 0x20 bit is set in both halves, so the mute bit alone makes the difference.
    LocalSet.ListFlags = kListMuteSound | 0x20;
    SoundBeep(100, 200);
    PlayDing();
    PlayChord();
    EXPECT_TRUE(Speaker.Calls().empty());
    LocalSet.ListFlags = 0x20;  // the other options of the byte do not mute
    PlayDing();
    // The recorder is not emptied in between, so a count of 1 also shows that the three muted
    // calls left nothing behind.
    EXPECT_EQ(Speaker.Calls().size(), 1u);
}

TEST(Sounds, TheBundledSoundsAreTonesOfOurOwn) {
    std::vector<int16_t> ding = SystemSoundSamples("Ding"), chord = SystemSoundSamples("chord");
    EXPECT_GT(ding.size(), static_cast<size_t>(kSoundSampleRate / 10));
    EXPECT_GT(chord.size(), static_cast<size_t>(kSoundSampleRate / 10));
    EXPECT_NE(ding, chord);
    EXPECT_EQ(SystemSoundSamples("NoSuchSound"), ding);  // an unknown alias plays the default
    // 100 ms is a tenth of a second, hence a tenth of the sample rate.
    EXPECT_EQ(ToneSamples(440, 100).size(), static_cast<size_t>(kSoundSampleRate / 10));
    int16_t loudest = 0;
    for (int16_t s : ding) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    // A buffer of the right length but filled with silence would fail here.
    EXPECT_GT(loudest, 1000);
}

}  // namespace
