#include "core/bridge/NativeInterface.h"

#include "core/bridge/PendingFile.h"
#include "core/text/StringUtils.h"
#include "engine/base/Files.h"
#include "engine/base/Platform.h"
#include "tests/rig/Sandbox.h"

#include <gmock/gmock.h>

using namespace btframework;

TEST(NativeInterface, GivesNeutralValuesWithoutAPlatform) {
    EXPECT_FALSE(NativeInterface::isReady());
    EXPECT_FALSE(NativeInterface::writeToFile("text", "nowhere.csv"));
    EXPECT_EQ(NativeInterface::sjis2utf8("abc", 3), "");
}

TEST(NativeInterface, TellsMethodsOfOneNameApartBySignature) {
    engine::platform::Class methods{"app/ampello/NativeInterface"};
    methods.define("getCurrentLocation", [](const std::string& text) { return "near " + text; });
    EXPECT_EQ(NativeInterface::getLocationName("1,2"), "near 1,2");
    EXPECT_EQ(NativeInterface::getCurrentLocation(), "");
}

TEST(NativeInterface, AFailedWriteIsReportedAndLeavesOnlyTheOldFile) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "盤.csv");
    EXPECT_FALSE(NativeInterface::writeToFile("no folder yet", path));

    engine::Files::createDirectory(sandbox.dataPath("5810", ""));
    EXPECT_TRUE(NativeInterface::writeToFile("old", path));
    for (const size_t size : {100, 100'000}) {
        FullDisk disk(10);
        EXPECT_FALSE(NativeInterface::writeToFile(std::string(size, 'x'), path));
    }
    EXPECT_EQ(Sandbox::readFile(path), "old");
    EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
}

TEST(NativeInterface, AFileInPiecesTakesThePlaceOfTheOldOneOnlyWhenCommittedWhole) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.csv");
    Sandbox::writeFile(path, "old");
    const auto expectOnlyTheOldFile = [&] {
        EXPECT_EQ(Sandbox::readFile(path), "old");
        EXPECT_THAT(engine::Files::list(sandbox.dataPath("5810", "")), testing::ElementsAre(path));
    };

    {
        PendingFile dropped;
        ASSERT_TRUE(dropped.begin(path));
        EXPECT_TRUE(dropped.append("new"));
    }
    expectOnlyTheOldFile();
    {
        PendingFile tooBig;
        ASSERT_TRUE(tooBig.begin(path));
        const FullDisk disk(10);
        EXPECT_FALSE(tooBig.append(std::string(100, 'x')));
        EXPECT_FALSE(tooBig.append("x"));
        EXPECT_FALSE(tooBig.commit());
    }
    expectOnlyTheOldFile();
    EXPECT_FALSE(NativeInterface::appendToFile(12345, "x"));
    EXPECT_FALSE(NativeInterface::commitFile(12345));
    NativeInterface::abandonFile(12345);
    EXPECT_FALSE(PendingFile().begin(sandbox.dataPath("none", "a.csv")));

    PendingFile file;
    ASSERT_TRUE(file.begin(path));
    EXPECT_TRUE(file.append("new ") && file.append("file"));
    expectOnlyTheOldFile();
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(Sandbox::readFile(path), "new file");
}

TEST(NativeInterface, AFileInPiecesReachesTheDiskWithoutWaitingAndOnlyThenTakesItsPlace) {
    Sandbox sandbox;
    const std::string path = sandbox.dataPath("5810", "a.csv");
    Sandbox::writeFile(path, "old");
    EXPECT_EQ(NativeInterface::settleFile(12345), NativeInterface::SETTLING_FAILED);

    PendingFile file;
    ASSERT_TRUE(file.begin(path));
    EXPECT_TRUE(file.append(std::string(1 << 20, 'x')));
    std::optional<bool> settled;
    for (int asked = 0; asked < 1'000'000 && !settled; ++asked)
        settled = file.settle();
    EXPECT_EQ(settled, true);
    EXPECT_EQ(Sandbox::readFile(path), "old");
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(Sandbox::readFile(path).size(), size_t{1} << 20);

    PendingFile abandoned;
    ASSERT_TRUE(abandoned.begin(path));
    EXPECT_TRUE(abandoned.append("gone"));
    EXPECT_NE(abandoned.settle(), false);
    abandoned.abandon();
    EXPECT_EQ(abandoned.settle(), false);
    EXPECT_EQ(Sandbox::readFile(path).size(), size_t{1} << 20);
}

TEST(NativeInterface, TakesWhatItCanFromATimestamp) {
    engine::platform::Class methods{"app/ampello/NativeInterface"};
    methods.define("getTimestamp", [](const std::string& echoed) { return echoed; });
    const std::pair<const char*, const char*> cases[] = {{"2019/04/01 09:05:30", "2019/04/01 09:05:30"},
                                                         {"2019/04/01", "1900/01/00 00:00:00"},
                                                         {"2019-04-01 09:05:30", "1900/01/00 09:05:30"}};
    for (const auto& [answer, expected] : cases) {
        std::tm time{};
        NativeInterface::getTimestamp(answer, &time);
        EXPECT_EQ(StringUtils::convertLongDatetimeFormat(time), expected);
    }
}

TEST(NativeInterface, DecodesShiftJis) {
    Sandbox sandbox;
    EXPECT_EQ(NativeInterface::sjis2utf8("12.3\x81\x8b,\x93\x64", 9), "12.3°,電");
    EXPECT_EQ(NativeInterface::sjis2utf8("", 0), "");
}
