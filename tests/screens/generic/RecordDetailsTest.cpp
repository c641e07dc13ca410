/*
 * Tests the pages that show one record each, opened by a tap on a reading in the measuring
 * screen's list. The pages run from the newest record to the oldest and follow the data set as
 * records arrive, change or go. Edits and deletions made here are checked in the file through
 * stored(), and what the user sees through inSight(), as pages outside the screen exist as well.
 */
#include "screens/generic/details/SceneDataDetails.h"
#include "tests/screens/generic/RecordsFixture.h"

using namespace btframework;
using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RecordDetails : public RecordsFixture {
protected:
    // The reading identifies the row: record(3) is listed as "3.5 V".
    void openDetails(int records, int number) {
        open(records);
        app.tap(format("%d.5 V", number));
    }

    /// Every page is built, so what counts is whether the text lies on the screen.
    Label* inSight(const std::string& text) const {
        for (Label* label : app.findAll<Label>()) {
            if (label->getString() == text && director().getVisibleRect().contains(label->getBoundsInScene().center()))
                return label;
        }
        return nullptr;
    }

    // A negative distance moves the finger to the left and brings in the next, older record.
    void swipe(float distance) {
        const Vec2 middle = director().getVisibleRect().center();
        app.drag(middle, middle + Vec2{distance, 0});
    }
};

} // namespace

TEST_F(RecordDetails, PagesByButtonAndBySwipeAndKeepsItsPageWhenRotated) {
    openDetails(4, 3);
    EXPECT_TRUE(inSight("No.   3"));
    EXPECT_TRUE(inSight("[3.5]"));
    // "Previous" leads to the newer record. Number 4 is the newest, so the button disappears
    // there, as the other one does at number 1.
    app.tapPicture("previtem.png");
    EXPECT_TRUE(inSight("No.   4"));
    EXPECT_FALSE(app.showsPicture("previtem.png"));

    swipe(-200);
    EXPECT_TRUE(app.showsPicture("previtem.png"));
    app.rotate();
    EXPECT_TRUE(inSight("No.   3"));
    app.tapPicture("nextitem.png");
    app.tapPicture("nextitem.png");
    EXPECT_TRUE(inSight("No.   1"));
    EXPECT_FALSE(app.showsPicture("nextitem.png"));

    app.tapPicture("back_b.png");
    EXPECT_TRUE(app.has<SceneMeasuring>());
}

TEST_F(RecordDetails, JumpsToARecordThatArrivesAndPadsItForItsComments) {
    openDetails(1, 1);
    app.tap("Open map");
    EXPECT_THAT(opened, ElementsAre("openMapApp 35.6,139.7"));
    EXPECT_FALSE(app.showsPicture("new_large.png"));

    // Five fields only, without position or comments, and later than the opening, so the page gets
    // the mark for new records.
    context.currentRecord = "2024/03/07,09:30:00,ACV,FAIL,2.5";
    ASSERT_TRUE(context.saveData());
    app.wait(0.2);
    EXPECT_TRUE(inSight("2024/03/07 09:30:00"));
    EXPECT_TRUE(inSight("Not recorded"));
    EXPECT_TRUE(app.showsPicture("new_large.png"));

    app.tap(inSight("Tap to add a note"));
    EXPECT_FALSE(app.isEditing());
    // Fills the second comment; the comma and the last space are dropped. The empty first comment
    // leaves the line break at the start of the text looked for below.
    app.fill(1, "re,check ");
    app.tap("OK");
    EXPECT_TRUE(inSight("\nrecheck"));
    EXPECT_FALSE(inSight("Tap to add a note"));
    // The line is padded with empty fields until the second comment has its usual place, index 12
    // counted from zero.
    EXPECT_THAT(stored(), ElementsAre(record(1), "2024/03/07,09:30:00,ACV,FAIL,2.5,,,,,,,,recheck,"));
}

TEST_F(RecordDetails, DeletingShowsTheNextRecordAndInTheEndTheList) {
    openDetails(4, 2);
    app.tapPicture("trash_b.png");
    app.tap("No");

    // The newer neighbour takes the place of a deleted record: 3 after 2, then 4 after 3. With the
    // newest gone, the page falls back to record 1.
    const std::pair<const char*, Lines> steps[] = {
        {"[3.5]", {record(1), record(3), record(4)}}, {"[4.5]", {record(1), record(4)}}, {"[1.5]", {record(1)}}};
    for (const auto& [shown, left] : steps) {
        app.tapPicture("trash_b.png");
        app.tap("Yes");
        EXPECT_TRUE(inSight(shown)) << shown;
        EXPECT_EQ(stored(), left);
    }
    app.tapPicture("trash_b.png");
    app.tap("Yes");
    EXPECT_TRUE(app.has<SceneMeasuring>());
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(RecordDetails, AFailedWriteIsReportedAndChangesNothing) {
    openDetails(1, 1);
    app.tap("Tap to add a note");
    app.fill(0, "lost");
    answerOnFullDisk("OK");
    app.tapPicture("trash_b.png");
    answerOnFullDisk("Yes");

    EXPECT_TRUE(inSight("Tap to add a note"));
    EXPECT_THAT(stored(), ElementsAre(record(1)));
}
