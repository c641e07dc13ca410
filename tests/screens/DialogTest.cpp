/*
 * Opens dialogs over a running app, taps them as a user would and checks what their delegate was
 * told and what stayed open. A shared delegate records the answers and decides whether a dialog
 * may close, so one dialog can be made to answer several times. The other half of the checks is
 * about touches: what lies under a dialog must not get them until the dialog is gone.
 */
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/ModalMenu.h"
#include "screens/tabs/SceneNewData.h"
#include "tests/rig/AppRig.h"

#include <gmock/gmock.h>

using namespace btframework;
using namespace engine;
using testing::ElementsAre;

namespace {

// Serves both kinds of dialog. An answer is recorded before the dialog learns whether it may
// close, so a refused one counts in `given` as well.
struct Answers final : MessageBoxDelegate, ModalMenuDelegate {
    bool MessageBoxClosing(const MessageBox*, MessageBoxResult result) override { return take(result); }
    bool ModalMenuClosing(const ModalMenu*, int tag) override { return take(tag); }
    bool take(int answer) {
        given.push_back(answer);
        return agrees;
    }

    std::vector<int> given;
    bool agrees = true;
};

// The dialog joins the running scene, so the app must have been started.
void present(AppRig& app, Node* dialog) {
    director().getRunningScene()->addChild(dialog);
    app.wait(0.6);
}

} // namespace

TEST(MessageBox, EveryStyleHasItsButtonsAndAWayOut) {
    struct Case {
        unsigned style;
        std::vector<std::string> buttons;
        int lastResult;
    };
    // The result belongs to the rightmost button, the one tapped below. Style 15 gets a lone OK,
    // just as 32 does.
    const Case cases[] = {{32, {"OK"}, 1},
                          {1, {"OK", "Cancel"}, 2},
                          {2, {"Abort", "Retry", "Ignore"}, 5},
                          {3, {"Yes", "No", "Cancel"}, 2},
                          {36, {"Yes", "No"}, 7},
                          {5, {"Retry", "Cancel"}, 2},
                          {15, {"OK"}, 1}};
    AppRig app;
    app.start();
    for (const Case& expected : cases) {
        Answers answers;
        present(app, MessageBox::create("Message", "", expected.style, &answers));
        float previousX = 0;
        for (const std::string& button : expected.buttons) {
            ASSERT_TRUE(app.shows(button));
            const float x = app.findText(button)->getBoundsInScene().center().x;
            // Takes the last button's x for the comparison and leaves this one's for the next
            // pass, so the buttons must stand from left to right in the order listed.
            EXPECT_GT(x, std::exchange(previousX, x)) << button;
        }
        app.tap(expected.buttons.back());
        EXPECT_THAT(answers.given, ElementsAre(expected.lastResult));
        EXPECT_FALSE(app.has<MessageBox>());
    }
}

TEST(MessageBox, KeepsEveryTouchUntilItsDelegateLetsItClose) {
    AppRig app({.language = "ja"});
    app.start();
    Answers answers;
    answers.agrees = false;
    // As a child of the contents it lies under the footer in the tree, and must still cover it.
    app.findAll<DeviceListView>()[0]->addChild(MessageBox::createDeleteQuestion(3, &answers));
    app.settle();
    app.screenshot("message-box-ja");

    // This tab would lead away from SceneNewData, as the end of the test shows, but the open box
    // must swallow the touch.
    app.tapPicture("recent_0.png");
    app.tap("はい");
    EXPECT_TRUE(app.has<SceneNewData>());
    EXPECT_TRUE(app.has<MessageBox>());

    answers.agrees = true;
    app.tap("はい");
    EXPECT_THAT(answers.given, ElementsAre(RESULT_YES, RESULT_YES));
    app.tapPicture("recent_0.png");
    EXPECT_FALSE(app.has<SceneNewData>());
}

TEST(ModalBusy, OnlyTheUppermostLayerIsTouched) {
    AppRig app;
    app.start();
    present(app, MessageBox::create("Message", "Title", MessageBox::OK));
    ModalBusy* busy = ModalBusy::create();
    present(app, busy);
    // The busy layer came later and lies on top, so the tap must not reach the button under it.
    app.tap("OK");
    EXPECT_TRUE(app.has<MessageBox>());

    busy->close();
    app.tap("OK");
    EXPECT_FALSE(app.has<MessageBox>());
}

TEST(ModalMenu, ReportsTheItemOrNoChoice) {
    AppRig app;
    app.start();
    Answers answers;
    answers.agrees = false;
    ModalMenu* menu = ModalMenu::create(&answers);
    menu->addMenuItem("edit.png", "First", -110);
    menu->addMenuItem("delete_0.png", "Second", -114);
    present(app, menu);
    app.screenshot("menu");

    // While the delegate refuses, the menu stays open and can be asked again: an item by its text,
    // one by its picture, then a point beside the items, which reports 0 as the close button does.
    app.tap("First");
    app.tapPicture("delete_0.png");
    app.tapAt({40, 400});
    answers.agrees = true;
    app.tap(localized("modalmenu.close"));
    EXPECT_THAT(answers.given, ElementsAre(-110, -114, 0, 0));
    EXPECT_FALSE(app.has<ModalMenu>());
}
