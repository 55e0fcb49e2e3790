#pragma once
// Z-outs in a fresh data folder: register 3, no employees, and Z-outs of March 2024's days.
#include "platform/datetime.h"
#include "store/employees.h"
#include "store/localset.h"
#include "store/zout.h"
#include "support/test_support.h"

inline CDateTime Day(int day, int hour = 12) { return CDateTime::FromParts(2024, 3, day, hour); }

class ZOutTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        LocalSet.RegisterNumber = 3;
        TCDB = CEmployeeTable();
    }

    // Z-outs of days 1 to count, each from 8:00 to 20:00.
    void AppendDays(int count) {
        for (int day = 1; day <= count; ++day) {
            CZOut z;
            z.PeriodStart = Day(day, 8);
            z.PeriodEnd = Day(day, 20);
            z.Total = static_cast<float>(day * 100);
            ASSERT_TRUE(z.Append());
        }
    }
};
