#include "core/text/LocalizedString.h"
#include "core/text/StringUtils.h"
#include "engine/base/Device.h"
#include "engine/scene/Sprite.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <climits>
#include <regex>

using namespace btframework;
using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(StringUtils, SplitKeepsEmptyPieces) {
    EXPECT_THAT(StringUtils::split("1,,2,"), ElementsAre("1", "", "2", ""));
    EXPECT_THAT(StringUtils::split(""), ElementsAre(""));
    EXPECT_THAT(StringUtils::split("a\rb\r\nc", "\r\n"), ElementsAre("a\rb", "c"));
    EXPECT_THAT(StringUtils::split("abc", ""), ElementsAre("abc"));
}

TEST(StringUtils, TrimsOnlyTheEnds) {
    EXPECT_EQ(StringUtils::trim("  ;a;b'\r\n"), "a;b");
    EXPECT_EQ(StringUtils::trim("   ", " "), "");
    EXPECT_EQ(StringUtils::trim(" x ", ""), " x ");
    for (const std::string text : {"  ;a;b'\r\n", "\v\"\t", "", "a", "\xFF;"})
        EXPECT_EQ(StringUtils::trimmed(text), StringUtils::trim(text)) << text;
}

TEST(StringUtils, GroupsDigits) {
    const std::pair<int, const char*> cases[] = {{0, "0"},        {999, "999"},           {-999, "-999"},
                                                 {1000, "1,000"}, {1234567, "1,234,567"}, {INT_MIN, "-2,147,483,648"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(StringUtils::convertCommaSeparatedNumber(number), text);
}

TEST(StringUtils, WritesTheTimeLocallyAndInJapan) {
    Sandbox sandbox;
    EXPECT_EQ(StringUtils::convertLongDatetimeFormat(engine::Clock::localTime()), "2024/03/07 09:05:03");
    sandbox.shiftClock(6h + 42ms);
    EXPECT_EQ(CommonUtils::Now(), "00:05 03秒042ミリ秒");
}

TEST(LocalizedString, ReadsTheStringsFormat) {
    const auto table = LocalizedString::parse(R"(  "plain" = "one";
"plain" = "ignored";
a=b=c
x = y // note
"escaped" = "two\nlines, \"quoted\"";
// "line" = "comment";
/* opens
"block" = "comment";
closes */
/**/
no equals sign
"last" = "without line end";)");
    const LocalizedString::Table expected{{"plain", "one"},
                                          {"a", "b=c"},
                                          {"x", " y // note"},
                                          {"escaped", "two\nlines, \"quoted\""},
                                          {"last", "without line end"}};
    EXPECT_EQ(table, expected);
}

TEST(LocalizedString, FollowsTheSystemLanguage) {
    Sandbox sandbox;
    const std::pair<const char*, const char*> cases[] = {{"ja", "はい"}, {"in", "Ya"}, {"ko", "Yes"}, {"id", "Ya"}};
    for (const auto& [code, yes] : cases) {
        engine::Device::setLanguageCode(code);
        EXPECT_EQ(localized("msgbox.yes"), yes) << code;
    }
    EXPECT_STREQ(LocalizedString::getString("no.such.key", "default"), "default");
}

TEST(LocalizedString, AMissingTextOrPictureIsLoggedAndFailsTheTest) {
    Sandbox sandbox;
    EXPECT_NONFATAL_FAILURE(EXPECT_STREQ(LocalizedString::getString("no.such.key"), "no.such.key"),
                            "missing resource: text no.such.key");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(engine::Sprite::create("no-such.png")->getContentSize(), engine::Size{}),
                            "missing resource: no-such.png");
}

TEST(LocalizedString, EveryLanguageHasTheSameKeysAndConversions) {
    const auto conversionsByKey = [](const std::string& language) {
        auto table = LocalizedString::parse(
            Sandbox::readFile(AMPELLO_SOURCE_DIR "/resources/localize/" + language + ".strings"));
        for (auto& [key, text] : table)
            text = std::regex_replace(text, std::regex("(%[a-z])|[^]"), "$1");
        return table;
    };
    EXPECT_EQ(conversionsByKey("en")["scene.deleteconfirm"], "%d");
    EXPECT_EQ(conversionsByKey("ja"), conversionsByKey("en"));
    EXPECT_EQ(conversionsByKey("id"), conversionsByKey("en"));
}
