/*
 * Drives buttons, labels, lists, pages and edit boxes with simulated touches, typing and wheel
 * turns in the app's window. Widgets are placed by their centre in a scene whose y grows upwards,
 * so the expected numbers follow from positions and sizes. Buttons and the edit box callbacks of
 * the fixture write into the shared `heard`, and its order shows who got a touch and when.
 */
#include "core/app/Fonts.h"
#include "tests/engine/Stage.h"

#include <QLineEdit>
#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Widgets : public Stage, public EditBoxDelegate {
protected:
    /// A hundred rows, 50 high, between y 200 and 600.
    ListView* addList() {
        ListView* list = scene->addChild(ListView::create({200, 400}), {240, 400});
        for (int row = 0; row < 100; ++row)
            list->pushBackItem(createButton(std::to_string(row)));
        return list;
    }
    static float topOf(const Node* node) { return node->getBoundsInScene().farCorner().y; }

    // Takes the '!' away from inside the notification, so typing "a!b" after 盤 ends as 盤ab: the
    // 'b' lands behind the corrected text.
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        if (text.ends_with('!'))
            box->setText(text.substr(0, text.size() - 1));
    }
    void editBoxReturn(EditBox*) override { heard.emplace_back("return"); }
    void editBoxEditingDidEnd(EditBox* box) override { heard.push_back("ended with " + box->getText()); }
};

} // namespace

TEST_F(Widgets, AButtonActsWhenLiftedOnItAndLetsTouchesThroughWhileDisabled) {
    Button* row = scene->addChild(createButton("row", {400, 100}), {240, 400});
    // The inner button lies in the middle of the row, so a touch at (240, 400) is on both. The row
    // hears nothing of it while the inner one is enabled, not even when the drag ends as
    // cancelled.
    Button* inner = row->addChild(createButton("inner"), {200, 50});
    app.tapAt({240, 400});
    app.drag({240, 400}, {240, 700});
    inner->setEnabled(false);
    app.tapAt({240, 400});
    EXPECT_THAT(heard, ElementsAre("inner", "inner cancelled", "row"));
}

TEST_F(Widgets, AButtonWithoutNineSliceKeepsItsPicturesSize) {
    Button* button = Button::create({.normal = "back_0.png", .size = {120, 96}});
    // Neither this size nor the 120 x 96 given at creation counts without nine-slice.
    button->setContentSize({10, 10});
    EXPECT_EQ(button->getContentSize(), (Size{48, 48}));
}

TEST_F(Widgets, ALabelShrinksOrWrapsToItsBox) {
    const std::string text = "a text that is much too long for its box";
    const auto label = [&](Overflow overflow, Size box) {
        return Label::create(text, {.font = FONT_REGULAR, .size = 20, .box = box, .overflow = overflow});
    };
    const Label* natural = label(Overflow::None, {});
    // Half of the natural width needs half of the font size, 10 instead of 20. A box with room to
    // spare does not enlarge the text.
    EXPECT_NEAR(label(Overflow::Shrink, {natural->getWidth() / 2, 0})->getFittedSize(), 10, 0.01);
    EXPECT_EQ(label(Overflow::Shrink, {1000, 0})->getFittedSize(), 20);
    EXPECT_GE(label(Overflow::Wrap, {150, 0})->getHeight(), 3 * natural->getHeight());
    EXPECT_NEAR(label(Overflow::WrapAndShrink, {150, 40})->getFittedSize(), 13, 2.5);
}

TEST_F(Widgets, DraggingAListCancelsThePressAndAFlickCoasts) {
    ListView* list = addList();
    const Node* first = list->getChildren()[0];
    // The press lands on row 6, since (600 - 275) / 50 is 6.5.
    app.drag({240, 275}, {240, 575}, 0.15);
    EXPECT_THAT(heard, ElementsAre("6 cancelled"));
    app.wait(5);
    // 300 come from the drag itself, and more than 200 from coasting after it.
    EXPECT_GT(topOf(first), 600 + 300 + 200);
    // Eight rows of 50 fill the 400, and a ninth shows when the outer two are cut.
    EXPECT_LE(list->getChildrenInSight().size(), 9u);

    heard.clear();
    app.tapAt({240, 650}); // A row lies here, but outside the list.
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Widgets, AListBouncesBackAndTheWheelStopsAtItsEnds) {
    ListView* list = addList();
    app.press({240, 500});
    app.moveTo({240, 300});
    // The finger pulls the list 200 below its start, and the list must give way by more than 40.
    EXPECT_LT(topOf(list->getChildren().front()), 560);
    app.release({240, 300});
    app.wait(2);
    EXPECT_FLOAT_EQ(topOf(list->getChildren().front()), 600);

    app.turnWheel({240, 400}, -1000);
    // The last row rests on the list's lower edge: 200 + 50.
    EXPECT_FLOAT_EQ(topOf(list->getChildren().back()), 250);
}

TEST_F(Widgets, APageTurnsOnlyForARealSwipe) {
    PageView* pages = scene->addChild(PageView::create({400, 400}), {240, 400});
    for (int page = 0; page < 2; ++page)
        pages->pushBackItem(Layout::create({400, 400}));
    pages->setTurnListener([&] { heard.push_back(std::to_string(pages->getCurrentPageIndex())); });

    // 30 of 400 in a slow second turns nothing. The second swipe to the left finds no page after
    // 1, so the listener hears just 1 and 0.
    app.drag({400, 400}, {370, 400}, 1);
    app.drag({400, 400}, {100, 400});
    app.drag({400, 400}, {100, 400});
    app.drag({100, 400}, {400, 400});
    EXPECT_THAT(heard, ElementsAre("1", "0"));
}

TEST_F(Widgets, EditingEndsOnEnterAndBeforeATouchElsewhere) {
    const EditBoxStyle style{.size = {300, 40},
                             .picture = "input_b.png",
                             .font = FONT_REGULAR,
                             .fontSize = 14,
                             .maxLength = 5,
                             .delegate = this};
    EditBox* box = scene->addChild(EditBox::create("盤", style), {240, 600});
    scene->addChild(createButton("button"), {240, 200});

    app.tap(box);
    app.type("a!b\n");
    EXPECT_FALSE(app.isEditing());
    app.tap(box);
    // 盤ab leaves room for two of these three characters under the limit of 5.
    app.type("電流計");
    app.tapAt({240, 200});
    EXPECT_THAT(heard, ElementsAre("return", "ended with 盤ab", "ended with 盤ab電流", "button"));
    EXPECT_TRUE(app.shows("盤ab電流"));

    app.tap(box);
    box->removeFromParent();
    EXPECT_FALSE(app.isEditing());
}

TEST_F(Widgets, ABoxKeepsNoMoreOfATextFromCodeThanItsEditorWould) {
    const EditBoxStyle style{
        .size = {300, 40}, .picture = "input_b.png", .font = FONT_REGULAR, .fontSize = 14, .maxLength = 3};
    EditBox* box = scene->addChild(EditBox::create("電流計です", style), {240, 600});
    EXPECT_EQ(box->getText(), "電流計");
    // The plug takes two UTF-16 units and would make 4 with "ab", so it is dropped whole.
    box->setText("ab\U0001F50C");
    EXPECT_EQ(box->getText(), "ab"); // not half of the plug
    app.tap(box);
    EXPECT_EQ(app.window().findChild<QLineEdit*>()->text().toStdString(), "ab");
}

TEST_F(Widgets, TheEditorFollowsABoxThatIsTappedWhileItSlides) {
    const EditBoxStyle style{.size = {300, 40}, .picture = "input_b.png", .font = FONT_REGULAR, .fontSize = 14};
    EditBox* box = scene->addChild(EditBox::create("", style), {240, 100});
    box->runAction(actions::moveBackOut({240, 100}, {240, 400}, 0.2f));
    app.tapAt({240, 100});
    ASSERT_TRUE(app.isEditing());
    // The slide ends at y 400 of the 800 in view, which is half the window's height.
    EXPECT_NEAR(app.window().findChild<QLineEdit*>()->geometry().center().y(), app.window().height() / 2, 2);
}
