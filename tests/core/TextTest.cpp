/*
 * Checks the text helpers and the localized texts against literal results. Tests that depend on
 * the clock, the system language or the log of missing resources make a Sandbox first, while the
 * plain string cases call static functions directly. The last test reads the localize files from
 * the source tree and holds each of them against the English one.
 */
#include "core/text/LocalizedString.h"
#include "core/text/StringUtils.h"
#include "engine/base/Device.h"
#include "engine/base/Files.h"
#include "engine/scene/Sprite.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <climits>
#include <regex>
#include <set>

using namespace btframework;
using namespace std::chrono_literals;
using testing::ContainerEq;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(StringUtils, SplitKeepsEmptyPieces) {
    EXPECT_THAT(StringUtils::split("1,,2,"), ElementsAre("1", "", "2", ""));
    EXPECT_THAT(StringUtils::split(""), ElementsAre(""));
    // The separator counts as a whole, so the lone \r stays inside the first piece; the empty
    // separator below splits nothing.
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
    // -999 would come out as -,999 if the sign counted as a digit, and INT_MIN has no positive
    // counterpart in an int, so it cannot simply be negated first.
    const std::pair<int, const char*> cases[] = {{0, "0"},        {999, "999"},           {-999, "-999"},
                                                 {1000, "1,000"}, {1234567, "1,234,567"}, {INT_MIN, "-2,147,483,648"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(StringUtils::convertCommaSeparatedNumber(number), text);
}

TEST(StringUtils, WritesTheTimeLocallyAndInJapan) {
    Sandbox sandbox;
    EXPECT_EQ(StringUtils::convertLongDatetimeFormat(engine::Clock::localTime()), "2024/03/07 09:05:03");
    // 09:05 plus six hours is 15:05 on the local clock, nine hours behind Japan, where it is
    // already 00:05 of the next day; the 42 ms are padded to three digits.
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
    // The first of two equal keys wins, a line splits at its first equals sign, and a value
    // without quotes keeps its leading blank and what looks like a note.
    const LocalizedString::Table expected{{"plain", "one"},
                                          {"a", "b=c"},
                                          {"x", " y // note"},
                                          {"escaped", "two\nlines, \"quoted\""},
                                          {"last", "without line end"}};
    EXPECT_EQ(table, expected);
}

TEST(LocalizedString, FollowsTheSystemLanguage) {
    using engine::Language;
    Sandbox sandbox;
    // "in" and "id" are the older and the newer code of Indonesian; an unlisted or empty code
    // gives Other, whose text here is the English one.
    const struct {
        const char* code;
        Language language;
        const char* yes;
    } cases[] = {{"ja", Language::Japanese, "はい"}, {"in", Language::Indonesian, "Ya"},
                 {"ko", Language::Other, "Yes"},     {"id", Language::Indonesian, "Ya"},
                 {"", Language::Other, "Yes"},       {"en", Language::English, "Yes"}};
    for (const auto& [code, language, yes] : cases) {
        engine::Device::setLanguageCode(code);
        EXPECT_EQ(engine::Device::getLanguage(), language) << code;
        EXPECT_EQ(localized("msgbox.yes"), yes) << code;
    }
    EXPECT_STREQ(LocalizedString::getString("no.such.key", "default"), "default");
}

TEST(LocalizedString, AMissingTextOrPictureIsLoggedAndFailsTheTest) {
    Sandbox sandbox;
    // The macro wants exactly one failure with this text, so the inner comparison has to hold: the
    // key itself comes back in place of the text.
    EXPECT_NONFATAL_FAILURE(EXPECT_STREQ(LocalizedString::getString("no.such.key"), "no.such.key"),
                            "missing resource: text no.such.key");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(engine::Sprite::create("no-such.png")->getContentSize(), engine::Size{}),
                            "missing resource: no-such.png");
}

TEST(LocalizedString, EveryLanguageHasTheSameKeysAndConversions) {
    const std::string resources = AMPELLO_SOURCE_DIR "/resources/";
    const auto conversionsByKey = [&](const std::string& file) {
        auto table = LocalizedString::parse(Sandbox::readFile(resources + file));
        // A character is replaced by the captured conversion or by nothing, so "Delete %d?"
        // becomes "%d"; [^] also matches line breaks, which a dot would leave in.
        for (auto& [key, text] : table)
            text = std::regex_replace(text, std::regex("(%[a-z])|[^]"), "$1");
        return table;
    };
    auto english = conversionsByKey(LocalizedString::fileFor(engine::Language::English));
    EXPECT_EQ(english["scene.deleteconfirm"], "%d");

    std::set<std::string> unread;
    for (const engine::LanguageRow& row : engine::LANGUAGES)
        unread.insert(LocalizedString::fileFor(row.language));
    // Files are struck off as the folder gives them: one that is not in the set belongs to no
    // language, and one still in it at the end was not found.
    for (const std::string& path : engine::Files::list(resources + "localize")) {
        const std::string file = path.substr(resources.size());
        EXPECT_TRUE(unread.erase(file)) << file << " is the texts of no language";
        EXPECT_THAT(conversionsByKey(file), ContainerEq(english)) << file;
    }
    EXPECT_THAT(unread, IsEmpty()) << "languages without their texts";
}
