/*
 * Checks the conversion between text and a RecordTime, which counts seconds from
 * 1985/01/01,00:00:00, and the text of elapsed times. The first two tests fix what parsing accepts
 * and how it carries; the third compares both directions with the C library's calendar. Dates
 * before 1985 all become the last day of 1984, and 2100 counts as a leap year.
 */
#include "database/RecordTime.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordTime, IsReadByCharacterPosition) {
    // Separators are not compared, but a field must begin with a number: 07:08:0 is read, 07:08:
    // is not. 1241593689 is 14370 days of 86400 seconds plus 25689 for 07:08:09.
    const std::pair<const char*, std::optional<RecordTime>> cases[] = {
        {"1985/01/01,00:00:00", 0},
        {"2024/05/06,07:08:09", 1241593689},
        {"2024-05-06 07.08.09", 1241593689},
        {"2024/05/06,07:08:0", 1241593680},
        {"1988/02/29,23:59:59", 99791999},
        {"1988/03/01,00:00:00", 99792000},
        {"2100/03/01,00:00:00", 3634243200},
        {"1984/12/31,23:59:59", -1},
        {"1970/06/15,01:02:03", -82677},
        {"1970/14/xx,01:02:03", std::nullopt},
        {"1970/14/15,01:02:03", -82677},
        {"2024/05/06,07:08:", std::nullopt},
        {"2024/5/6,7:8:9", std::nullopt},
        {"2024/14/06,07:08:09", std::nullopt},
        {"2024/05/06,07:xx:09", std::nullopt},
        {"2024/05/06,07:08:+-", std::nullopt},
        {"Date,Time,Elapsed time,", std::nullopt},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(parseDateTime(text), time) << text;
}

TEST(RecordTime, ADateOrTimeBeyondItsRangeCarriesOnIntoTheNext) {
    // Month 13 is the next January, while 0 and -1 count as January, so 2024/00/00 is the day
    // before 2024/01/01. In 2024/02/31,25:61:61 the day leads to March 2 and the time on to March
    // 3, 02:02:01.
    const std::pair<const char*, const char*> cases[] = {
        {"2023/13/06,07:08:09", "2024/01/06,07:08:09,"},
        {"2024/00/00,07:08:09", "2023/12/31,07:08:09,"},
        {"2024/-1/06,07:08:09", "2024/01/06,07:08:09,"},
        {"2024/02/30,12:00:00", "2024/03/01,12:00:00,"},
        {"2023/02/29,07:08:09", "2023/03/01,07:08:09,"},
        {"2024/04/31,07:08:09", "2024/05/01,07:08:09,"},
        {"2024/02/31,25:61:61", "2024/03/03,02:02:01,"},
        {"2024/05/06,24:00:00", "2024/05/07,00:00:00,"},
        {"2024/05/06,07:60:09", "2024/05/06,08:00:09,"},
        {"2024/05/06,07:08:60", "2024/05/06,07:09:00,"},
        {"2024/05/06,-1:08:09", "2024/05/05,23:08:09,"},
        // A spreadsheet's hour without its leading zero, and fields that only begin with a number.
        {"2024/05/06,9:05:02", "2024/05/06,09:05:02,"},
        {"2024/3x/07,07:08:09", "2024/03/07,07:08:09,"},
        {"2024/05/0!,07:08:09", "2024/04/30,07:08:09,"},
        {"2024/05/06,7h:08:09", "2024/05/06,07:08:09,"},
        {"2024/ 5/ 6,+7:08:09", "2024/05/06,07:08:09,"},
    };
    for (const auto& [text, time] : cases) {
        const std::optional<RecordTime> read = parseDateTime(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(formatDateTime(*read), time) << text;
    }
    // Before 1985 the date is not read at all.
    EXPECT_EQ(parseDateTime("202x/05/06,07:08:09"), 7 * 3600 + 8 * 60 + 9 - 86400);
    // The time still counts: 3723 - 86400 = -82677.
    EXPECT_EQ(parseDateTime("1970/02/30,01:02:03"), -82677);
}

TEST(RecordTime, AgreesWithTheCalendarBothWaysUntil2100) {
    constexpr std::time_t UNIX_1985 = 473385600;
    constexpr RecordTime END = 3634156800; // After 2100/02/28.
    // A step one second short of a day visits every date and moves the time of day back by a
    // second. Dates before 1984/12/31 would not come back from parsing.
    for (RecordTime time = -86400; time < END; time += 86399) {
        const std::time_t unixTime = UNIX_1985 + time;
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y/%m/%d,%H:%M:%S,", std::gmtime(&unixTime));
        ASSERT_EQ(formatDateTime(time), expected);
        ASSERT_EQ(parseDateTime(expected), time);
    }
    // Here the two part: gmtime would give 2100/03/01.
    EXPECT_EQ(formatDateTime(END), "2100/02/29,00:00:00,");
}

TEST(RecordTime, ElapsedTimeHasHoursOfAtLeastFiveDigits) {
    // Five digits are a minimum, to which the minus sign is added.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00000:00:00,"},
        {65, "00000:01:05,"},
        {100 * 3600 + 5, "00100:00:05,"},
        {100000LL * 3600, "100000:00:00,"},
        {-3661, "-00001:01:01,"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatElapsed(seconds), text);
}

} // namespace
