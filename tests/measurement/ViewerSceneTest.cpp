/*
 * Opens recorded files from the app's list and checks what ends up on the page and in the
 * database, above all when the opening is disturbed by a rotation, by leaving or by another
 * program writing the file. An empty slice budget spreads counting, importing and charting over
 * many frames, so that a test can step in midway. Files are put in place before the app starts,
 * because it lists them then. The app and the tests' own data sources work on the same database,
 * which is how stored rows are compared and leftovers planted.
 */
#include "core/datasets/BTDataManager.h"
#include "database/Datasource.h"
#include "engine/runtime/Slices.h"
#include "panels/PowerPanel.h"
#include "panels/UnknownPanel.h"
#include "screens/dialogs/MessageBox.h"
#include "tests/rig/AppRig.h"
#include "tests/rig/SampleFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace btframework;
using namespace engine;

namespace {

const std::string TITLES = "Date,Time,Elapsed time,f[Hz],ACA[A],\r\n";

/// Rows of current that take many steps to import.
constexpr int LONG_FILE_ROWS = 12'000;

// The kind line must bring its own line end; an empty one leaves the kind out. The columns are
// those of a current whatever the kind says, with one row of 50 Hz and 12.34 A.
std::string fileOfKind(const std::string& kindLine) {
    return "ZAN5810BT,#A1,00:11:22:33:44:55\r\n" + kindLine + "FileComment,\r\n\r\n" + TITLES +
           "2024/03/06,00:00:00,00000:00:00,5.0000e+01,1.2340e+01,\r\n";
}

/// Time, frequency and current of each stored row of current.
std::vector<std::tuple<RecordTime, float, float>> storedCurrents() {
    Datasource5810BT reader;
    // Opened without clearing, so the rows can be read while the app is still importing.
    EXPECT_TRUE(reader.open(false));
    std::vector<RMSData> records;
    // Only the current of meter #A1 is selected, so rows of another meter or quantity do not
    // count.
    EXPECT_TRUE(reader.select({Table::RMS, "#A1", "ACA"}, &records));
    std::vector<std::tuple<RecordTime, float, float>> rows;
    for (const RMSData& record : records)
        rows.emplace_back(record.timestamp, record.f.inst, record.rms.inst);
    return rows;
}

class Viewer : public testing::Test {
protected:
    // The budget is shared by the whole process. Putting it back here also covers a test that an
    // ASSERT ends early.
    ~Viewer() override { Slices::setBudget(Slices::DEFAULT_BUDGET); }

    void put(const std::string& name, const std::string& contents) {
        app.writeFile(app.dataPath("5810", name), contents);
    }

    bool showsError() const { return app.shows(localized("err.openerror")); }

    AppRig app;
};

TEST_F(Viewer, OpensAFileWhileFramesGoOnAndShowsWhatAOneCallImportStores) {
    // Enough for the spinner to turn for a second at a step a frame.
    constexpr int ROWS = 60'000;
    std::string cut = currentTrendFile("5810", ROWS);
    // The end of the last row is missing, as in a file whose copying was broken off.
    cut.resize(cut.size() - 12);
    const std::pair<const char*, std::string> files[] = {
        {"long.csv", currentTrendFile("5810", ROWS)},
        {"cut.csv", cut},
        {"no titles.csv", currentTrendFile("5810", ROWS).substr(0, 60)},
    };
    for (const auto& [name, contents] : files)
        put(name, contents);
    app.start();

    for (const auto& [name, contents] : files) {
        SCOPED_TRACE(name);
        // The reference: what the whole file gives in one call.
        Datasource5810BT oneCall;
        // Clears the database, so that the reference holds the rows of this file alone.
        ASSERT_TRUE(oneCall.open(true));
        const auto list = BTDataManager::getInstance()->getDataList("5810");
        BTData* data = *std::ranges::find_if(list, [&](BTData* listed) { return listed->getName() == name; });
        const ImportResult expected = oneCall.importFile(data);
        // Has to be read before the app opens the file, since that import replaces the rows.
        const auto expectedRows = storedCurrents();
        oneCall.close();
        // A first opening with the normal budget gives the texts and the error state that the
        // sliced opening must match.
        app.tap(name);
        ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }));
        const std::vector<std::string> page = app.texts();
        const bool failed = showsError();
        EXPECT_EQ(failed, expected.status != ImportResult::Done);
        if (failed)
            app.tap("OK");
        app.back();

        Slices::setBudget({});
        // Nothing comes between the release and the check, so that the busy state is seen at once
        // and not after some frames.
        app.press(app.findText(name)->getBoundsInScene().center());
        app.release(app.findText(name)->getBoundsInScene().center());
        EXPECT_TRUE(app.isBusy()) << "in the frame of the tap";
        // A file that yields no rows may be finished too soon for its spinner to be watched.
        if (expected.rows > 0) {
            app.settle();
            EXPECT_GE(app.countPaints(1), 8) << "the spinner turns";
            EXPECT_TRUE(app.isBusy());
            EXPECT_FALSE(app.shows("Frequency"));
        }
        ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
        // The normal budget is back before the page is read, so that it settles without the
        // slowdown.
        Slices::setBudget(Slices::DEFAULT_BUDGET);
        app.settle();
        EXPECT_EQ(app.texts(), page);
        EXPECT_EQ(showsError(), failed);
        EXPECT_EQ(storedCurrents(), expectedRows);
        if (failed)
            app.tap("OK");
        app.back();
    }
}

TEST_F(Viewer, ChartsALongFileAStretchAtATimeUnderItsSpinner) {
    constexpr size_t ROWS = 7000;
    put("long.csv", currentTrendFile("5810", ROWS));
    app.start();
    // Counts zero both without a chart and with an empty one, so the page may show either while it
    // fills.
    const auto charted = [&] { return app.chart() ? app.chart()->points.at(0).size() : 0; };
    Slices::setBudget({});
    // The frames until the page shows its chart, which holds every row by then: none shows while it fills.
    const auto framesUntilCharted = [&] {
        int frames = 0;
        // The limit ends the loop if the page stays busy for good; the row count below then fails
        // the test.
        for (; app.isBusy() && frames < 10'000; ++frames) {
            EXPECT_EQ(charted(), 0U) << "after " << frames << " frames";
            app.frame();
        }
        EXPECT_EQ(charted(), ROWS);
        return frames;
    };
    app.tap("long.csv");
    framesUntilCharted();
    const std::vector<host::ChartPoint> whole = app.chart()->points.at(0);

    // Current comes last, so the chart ends on the series it opened with and can be compared with
    // the first one.
    for (const char* name : {"Frequency", "Current"}) {
        SCOPED_TRACE(name);
        const Vec2 row = app.findText(name)->getBoundsInScene().center();
        app.press(row);
        app.release(row); // The panel is made anew, and reads the rows again.
        EXPECT_GE(framesUntilCharted(), 3) << "a stretch at a time";
    }
    EXPECT_EQ(app.chart()->points.at(0), whole);
    Slices::setBudget(Slices::DEFAULT_BUDGET);
    app.back();
}

TEST_F(Viewer, TurningTheScreenWhileAFileIsOpenedLosesNoRow) {
    put("long.csv", currentTrendFile("5810", LONG_FILE_ROWS));
    app.start();
    Slices::setBudget({});
    app.tap("long.csv");
    app.rotate();
    EXPECT_TRUE(app.isBusy());
    ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
    // An exact count: a rotation that started the import again on top of the old rows would show
    // as too many.
    EXPECT_EQ(storedCurrents().size(), size_t(LONG_FILE_ROWS));
    EXPECT_FALSE(showsError());
    app.back();
}

TEST_F(Viewer, LeavingWhileAFileIsOpenedStopsTheImport) {
    put("long.csv", currentTrendFile("5810", LONG_FILE_ROWS));
    app.start();
    Slices::setBudget({});
    app.tap("long.csv");
    app.back();
    const size_t stored = storedCurrents().size();
    EXPECT_LT(stored, size_t(LONG_FILE_ROWS));
    // Two seconds without a new row show that no import goes on behind the list.
    app.wait(2);
    EXPECT_EQ(storedCurrents().size(), stored);
    EXPECT_FALSE(app.has<ModalLayer>());
}

TEST_F(Viewer, AnOpeningThatWasCutOffLeavesNoneOfItsRowsToTheNext) {
    put("long.csv", currentTrendFile("5810", LONG_FILE_ROWS));
    put("short.csv", fileOfKind("Function,ACA\r\n"));
    app.start();
    Slices::setBudget({});
    app.tap("long.csv");
    for (int frame = 0; frame < 5; ++frame)
        app.frame();
    // Without committed rows at this point the test would prove nothing about clearing them.
    ASSERT_GT(storedCurrents().size(), 0U);
    {
        // The app dies in the middle of a step: its rows were never committed.
        Datasource5810BT dying;
        // The transaction begun here is never committed, and the data source goes out of scope
        // with its rows pending. Opened without clearing, it leaves the rows of the long file in
        // place, so the next opening meets both kinds of leftovers.
        ASSERT_TRUE(dying.open(false) && dying.beginRows());
        // 99 A occurs in neither file, so such a row could only come from here.
        const std::string_view values[] = {"ACA", "50", "99"};
        for (int second = 0; second < 2000; ++second)
            ASSERT_TRUE(dying.insert(Table::RMS, "#A1", second, values));
    }
    app.back();
    Slices::setBudget(Slices::DEFAULT_BUDGET);

    app.tap("short.csv");
    ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }));
    EXPECT_FALSE(showsError());
    // One row exactly: the committed rows of the long file and the pending ones are both gone.
    EXPECT_THAT(storedCurrents(), testing::ElementsAre(std::tuple(*parseDateTime("2024/03/06,00:00:00"), 50, 12.34F)));
}

TEST_F(Viewer, AFileThatChangesWhileItOpensIsReadAgainOnceAndThenRefused) {
    // Long enough to be opened in a hundred steps.
    constexpr int ROWS = 60'000;
    const std::string path = app.dataPath("5810", "long.csv");
    // Cut short in place, at the end of a row, as a program that writes it anew would leave it for a while.
    const auto cutTo = [&](int rows) { std::filesystem::resize_file(path, currentTrendFile("5810", rows).size()); };
    const auto open = [&] {
        put("long.csv", currentTrendFile("5810", ROWS));
        app.tap("long.csv");
        for (int frame = 0; frame < 20; ++frame)
            app.frame();
        // The cuts that follow only count as changes during the opening if it is still going on.
        ASSERT_TRUE(app.isBusy());
    };
    put("long.csv", currentTrendFile("5810", ROWS));
    app.start();
    Slices::setBudget({});

    open();
    // A single change: the file is read again and ends with the rows it has now.
    cutTo(20'000);
    ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
    EXPECT_FALSE(showsError());
    EXPECT_EQ(storedCurrents().size(), 20'000U);
    app.back();

    open();
    // Leaves more rows than the 30,000 awaited next, so the first reading gets that far before it
    // starts over.
    cutTo(40'000);
    ASSERT_TRUE(app.waitUntil([&] { return storedCurrents().size() >= 30'000; }));
    // The number of stored rows drops because the second reading discards those of the first.
    ASSERT_TRUE(app.waitUntil([&] { return storedCurrents().size() < 1'000; })) << "it is read again from its start";
    app.frame();
    // The second change hits the second reading, and there is no third: the file is refused.
    cutTo(30'000);
    ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
    EXPECT_TRUE(showsError());
}

TEST_F(Viewer, AFileThatChangedAfterItWasListedIsCountedAgainUnderItsSpinner) {
    // Enough lines for several slices of counting.
    constexpr int ROWS = 20'000;
    std::string voltages = currentTrendFile("5810", ROWS);
    // Only the first occurrence of each text is replaced, which is enough to turn the file into
    // another meter's voltages. Each replacement is as long as what it replaces.
    for (const auto& [from, to] : {std::pair{"#A1", "#B2"}, {"Function,ACA", "Function,ACV"}, {"ACA[A]", "ACV[V]"}})
        voltages.replace(voltages.find(from), std::string_view(from).size(), to);
    struct Case {
        const char* name;
        std::string contents;
        const char* title;
        const char* serial;
        const char* quantity;
    };
    const Case cases[] = {
        {"longer.csv", currentTrendFile("5810", ROWS), " ZAN5810BT/ACA ", "#A1", "Current"},
        {"another kind.csv", voltages, " ZAN5810BT/ACV ", "#B2", "Voltage"},
    };
    // Listed with two rows each, so the count the list remembers is wrong once the files are
    // written anew.
    for (const Case& file : cases)
        put(file.name, currentTrendFile("5810", 2));
    app.start();
    // A sync tool writes them anew once they have been listed.
    for (const Case& file : cases)
        put(file.name, file.contents);
    const auto list = BTDataManager::getInstance()->getDataList("5810");

    for (const Case& file : cases) {
        SCOPED_TRACE(file.name);
        BTData* data = *std::ranges::find_if(list, [&](BTData* listed) { return listed->getName() == file.name; });
        // Confirms that the list still holds the old count; otherwise the loop below would end at
        // once.
        ASSERT_EQ(data->getRecordCount(), 2);
        Slices::setBudget({});
        const Vec2 row = app.findText(file.name)->getBoundsInScene().center();
        app.press(row);
        app.release(row);
        int frames = 0;
        // The record count becomes right only when the whole file has been counted, so this loop
        // measures the frames that counting takes. Its limit keeps a stuck count from hanging the
        // test.
        for (; data->getRecordCount() != ROWS && frames < 1000; ++frames) {
            EXPECT_TRUE(app.isBusy());
            app.frame();
        }
        EXPECT_GE(frames, 3) << "a slice a frame";
        ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
        Slices::setBudget(Slices::DEFAULT_BUDGET);
        app.settle();
        EXPECT_FALSE(showsError());
        EXPECT_EQ(data->getRecordCount(), ROWS);
        EXPECT_TRUE(app.shows(file.title));
        EXPECT_TRUE(app.shows(file.serial));
        EXPECT_TRUE(app.shows(file.quantity));
        ASSERT_TRUE(app.chart());
        EXPECT_EQ(app.chart()->points.at(0).size(), size_t(ROWS));
        app.back();
    }
}

TEST_F(Viewer, AFileReplacedWhileItOpensIsShownAsTheFileThatTakesItsPlace) {
    // Enough lines for a dozen slices of counting and of importing.
    constexpr int ROWS = 60'000;
    // Another meter's power readings: 10 A at 230 V.
    std::string power = datafile::Head{"ZAN5810BT", "#B2", "66:77:88:99:AA:BB", "WATT/1P2W"}.forReadings() +
                        datafile::TITLES_PREFIX + schemaOf(Table::WATT).titles("1P2W") + "\r\n";
    // One row a second. The figures agree with each other: 10 A at 230 V make 2.3 kW, which is
    // also the apparent power at a power factor of 1.
    for (int row = 0; row < 1000; ++row)
        power += formatDateTime(*parseDateTime("2024/03/07,00:00:00") + row) +
                 "00000:00:00,1.0000e+01,2.3000e+02,2.3000e+00,2.3000e+00,0.0000e+00,1.0000e+00,0.0000e+00,\r\n";
    const std::string incoming = app.documents() + "/incoming.csv";
    const auto byRename = [&](const std::string& path) {
        app.writeFile(incoming, power);
        // Renaming puts a different file under the name in one step, while the copy in place below
        // alters the very file that is being read. The app has to notice both.
        std::filesystem::rename(incoming, path);
    };
    const auto inPlace = [&](const std::string& path) { app.writeFile(path, power); };
    // The count is known once the whole file has been read.
    const auto counting = [](BTData& data) { return data.getRecordCount() == 0; };
    // True as soon as the first rows of current are stored, which only tells the stage if none
    // were there before.
    const auto importing = [](BTData&) { return !storedCurrents().empty(); };
    struct Case {
        const char* name;
        std::function<bool(BTData& data)> stage; ///< When the file is replaced.
        std::function<void(const std::string& path)> replace;
    };
    // Both stages of an opening, counting and importing, each with both ways of replacing the
    // file.
    const Case cases[] = {
        {"renamed in while counted.csv", counting, byRename},
        {"copied over while counted.csv", counting, inPlace},
        {"renamed in while imported.csv", importing, byRename},
        {"copied over while imported.csv", importing, inPlace},
    };
    for (const Case& file : cases)
        put(file.name, currentTrendFile("5810", ROWS));
    app.start();
    const auto list = BTDataManager::getInstance()->getDataList("5810");

    for (const Case& file : cases) {
        SCOPED_TRACE(file.name);
        BTData* data = *std::ranges::find_if(list, [&](BTData* listed) { return listed->getName() == file.name; });
        // Written a moment ago, so it is read again when it is tapped.
        put(file.name, currentTrendFile("5810", ROWS));
        // So that the rows of this file's import tell its stage.
        ASSERT_TRUE(Datasource5810BT().open(/*clear=*/true));
        Slices::setBudget({});
        app.tap(file.name);
        ASSERT_TRUE(app.waitUntil([&] { return file.stage(*data); }));
        // A file that was already open would not be replaced during its opening.
        ASSERT_TRUE(app.isBusy());
        file.replace(app.dataPath("5810", file.name));
        ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
        Slices::setBudget(Slices::DEFAULT_BUDGET);
        app.settle();
        EXPECT_FALSE(showsError());
        // Title, serial number, panel and values must all be those of the new file. Anything kept
        // from the first reading would show the old meter or its current.
        EXPECT_TRUE(app.shows(" ZAN5810BT/WATT "));
        EXPECT_TRUE(app.shows("#B2"));
        EXPECT_FALSE(app.shows("#A1"));
        EXPECT_TRUE(app.has<PowerPanel>());
        EXPECT_TRUE(app.shows("10.00A   "));
        EXPECT_TRUE(app.shows("230.0V   "));
        // The rows already imported from the replaced file must be gone too.
        EXPECT_TRUE(storedCurrents().empty());
        app.back();
    }
}

TEST_F(Viewer, AFileThatAProgramKeepsWritingIsRefusedInTime) {
    const std::string path = app.dataPath("5810", "growing.csv");
    put("growing.csv", currentTrendFile("5810", 60'000));
    app.start();
    Slices::setBudget({});
    // Adds a row each time it is called while the app runs, so the file keeps changing during
    // every attempt to read it.
    app.alongside = [&](double) {
        std::ofstream(path, std::ios::app) << "2024/03/07,00:00:00,00024:00:00,5.0000e+01,1.2340e+01,\r\n";
    };
    app.tap("growing.csv");
    ASSERT_TRUE(app.waitUntil([&] { return !app.isBusy(); }, 60));
    // Stops the writing, and drops the reference to the local path before that goes away.
    app.alongside = nullptr;
    EXPECT_TRUE(showsError());
}

TEST_F(Viewer, AKindWithoutAPanelOpensOnThePlaceholderAndSaysNothing) {
    // Two kinds that have no panel, and a file that names no kind at all.
    const std::pair<const char*, const char*> files[] = {
        {"phase.csv", "Function,PHASE\r\n"},
        {"setup.csv", "Function,SETUP\r\n"},
        {"no kind.csv", ""},
    };
    for (const auto& [name, kindLine] : files)
        put(name, fileOfKind(kindLine));
    app.start();
    for (const auto& [name, kindLine] : files) {
        SCOPED_TRACE(name);
        app.tap(name);
        EXPECT_TRUE(app.has<UnknownPanel>());
        // The placeholder is the whole answer; no error message may lie on top of it.
        EXPECT_FALSE(app.has<ModalLayer>());
        app.back();
    }
}

} // namespace
