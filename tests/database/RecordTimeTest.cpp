#include "database/RecordTime.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordTime, IsReadByCharacterPosition) {
    const std::pair<const char*, std::optional<RecordTime>> cases[] = {
        {"1985/01/01,00:00:00", 0},
        {"2024/05/06,07:08:09", 1241593689},
        {"2024-05-06 07.08.09", 1241593689},
        {"2024/05/06,07:08:0", 1241593680},
        {"2100/03/01,00:00:00", 3634243200},
        {"1970/06/15,01:02:03", -82677},
        {"2024/02/29,23:59:59", 1235865599},
        {"2024/05/06,07:08:", std::nullopt},
        {"2024/14/06,07:08:09", std::nullopt},
        {"2024/05/06,07:xx:09", std::nullopt},
        {"Date,Time,Elapsed time,", std::nullopt},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(parseDateTime(text), time) << text;
}

TEST(RecordTime, ADateOrTimeThatNoClockShowsIsNoneRatherThanAnother) {
    for (const char* text :
         {"2023/13/06,07:08:09", "2024/00/00,07:08:09", "2024/02/31,25:61:61", "2023/02/29,07:08:09",
          "2024/04/31,07:08:09", "2024/-1/06,07:08:09", "2024/05/06,24:00:00", "2024/05/06,07:60:09",
          "2024/05/06,07:08:60", "2024/05/06,-1:08:09", "1970/02/30,01:02:03",
          // Fields that only begin with a number.
          "2024/3x/07,07:08:09", "2024/05/0!,07:08:09", "202x/05/06,07:08:09", "2024/05/06,7h:08:09"})
        EXPECT_EQ(parseDateTime(text), std::nullopt) << text;
}

TEST(RecordTime, AgreesWithTheCalendarBothWaysUntil2100) {
    constexpr std::time_t UNIX_1985 = 473385600;
    constexpr RecordTime END = 3634156800; // After 2100/02/28.
    for (RecordTime time = -86400; time < END; time += 86399) {
        const std::time_t unixTime = UNIX_1985 + time;
        char expected[32];
        std::strftime(expected, sizeof expected, "%Y/%m/%d,%H:%M:%S,", std::gmtime(&unixTime));
        ASSERT_EQ(formatDateTime(time), expected);
        ASSERT_EQ(parseDateTime(expected), time);
    }
    EXPECT_EQ(formatDateTime(END), "2100/02/29,00:00:00,");
}

TEST(RecordTime, ElapsedTimeHasHoursOfAtLeastFiveDigits) {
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
