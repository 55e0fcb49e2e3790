// Local times and elapsed time under the zone's rules, where the clocks change too.
#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "support/zone_support.h"

namespace {

CDateTime At(int month, int day, int hour, int minute) { return CDateTime::FromParts(2024, month, day, hour, minute); }

// The expected values are seconds that really pass, not the difference between clock readings.
// From 22:00 on 30 March to 06:00 on 31 March the clock moves 8 hours but 7 go by; the October
// night takes 9. In the repeated hour the flags tell the two passes apart: 02:30 in the first to
// 02:15 in the second is 60 - 15 = 45 minutes.
TEST(Zone, SpansAreElapsedTimeAcrossTheClockChanges) {
    CTestZone zone("Europe/Copenhagen");
    struct Case {
        const char* name;
        CDateTime from;
        bool fromSecond;
        CDateTime to;
        bool toSecond;
        int64_t seconds;
    };
    const Case cases[] = {
        {"a plain day", At(3, 15, 8, 0), false, At(3, 15, 16, 30), false, 8 * 3600 + 1800},
        {"the spring night loses an hour", At(3, 30, 22, 0), false, At(3, 31, 6, 0), false, 7 * 3600},
        {"the autumn night gains one", At(10, 26, 22, 0), false, At(10, 27, 6, 0), false, 9 * 3600},
        {"02:30 then 02:15 of the repeated hour", At(10, 27, 2, 30), false, At(10, 27, 2, 15), true, 45 * 60},
        {"both in the second pass", At(10, 27, 2, 0), true, At(10, 27, 2, 45), true, 45 * 60},
        {"backwards", At(3, 15, 16, 0), false, At(3, 15, 8, 0), false, -8 * 3600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElapsedSeconds(c.from, c.fromSecond, c.to, c.toSecond), c.seconds) << c.name;
    // An invalid start gives 0, so the result alone can't be told from that of two equal times.
    EXPECT_EQ(ElapsedSeconds(CDateTime::Invalid(), false, At(3, 15, 8, 0), false), 0);
}

TEST(Zone, TheClockStandsWhereATestSetsItAndTellsTheRepeatedHour) {
    CTestZone zone("Europe/Copenhagen");
    // 27 October 2024 00:15 UTC is 02:15 summer time, 01:15 UTC 02:15 winter time.
    struct Case {
        int64_t instant;
        int hour, minute;
        bool second;
    };
    const Case cases[] = {{1729988100, 2, 15, false}, {1729991700, 2, 15, true}, {1729995300, 3, 15, false},
                          {1710486027, 8, 0, false}};
    for (const Case& c : cases) {
        SetClockForTests(c.instant);
        EXPECT_EQ(ClockNow(), c.instant);
        // Starts as true, so the false cases prove that the call writes the flag.
        bool second = true;
        CDateTime::Parts p;
        ASSERT_TRUE(LocalFromInstant(ClockNow(), &second).GetParts(p));
        EXPECT_EQ(p.Hour * 100 + p.Minute, c.hour * 100 + c.minute) << c.instant;
        EXPECT_EQ(second, c.second) << c.instant;
        ASSERT_TRUE(CDateTime::Now().GetParts(p));
        EXPECT_EQ(p.Hour * 100 + p.Minute, c.hour * 100 + c.minute) << c.instant;
        int64_t back = 0;
        // The way back needs the flag, since 02:15 alone names two instants. The last case also
        // carries 27 odd seconds, which must survive the round trip.
        ASSERT_TRUE(InstantFromLocal(LocalFromInstant(c.instant), c.second, back));
        EXPECT_EQ(back, c.instant);
    }
    ResetClock();
}

}  // namespace
