/*
 * Drives the engine frame by frame through the Stage fixture and checks when callbacks, events,
 * touches, repaints, settings and sliced work take effect. Time passes when a test asks for it,
 * through app or the director, so the counts are exact. Callbacks leave their mark in heard or in
 * locals, which are then compared in order.
 */
#include "core/app/Fonts.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/runtime/Slices.h"
#include "tests/engine/Stage.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Runtime = Stage;

TEST_F(Runtime, IntervalsCatchUpButNotForTimeInTheBackground) {
    std::vector<float> calls;
    scene->schedule(0.1f, [&](float seconds) { calls.push_back(seconds); });
    // Three whole intervals fit into 0.35 s and 0.05 s is left over. With the 0.25 s of resuming
    // that makes 0.3 s, hence three more calls, where the minute away would have brought 600.
    app.frame(0.35);
    EXPECT_THAT(calls, ElementsAre(0.1f, 0.1f, 0.1f));

    app.suspend();
    app.wait(60);
    app.resume();
    EXPECT_EQ(calls.size(), 6u); // Only the quarter of a second that resuming takes to settle.
}

TEST_F(Runtime, ANodeMayRemoveItselfInItsOwnCallbacks) {
    const auto removal = [this](Node* node) {
        // The name is read after the removal, so the node and the callback it holds must last
        // until the callback returns. The auto... takes whatever arguments a timer, an event or a
        // touch passes.
        return [this, node](auto...) {
            node->removeFromParent();
            heard.push_back(node->getName());
        };
    };
    Node* timed = scene->addChild(Node::create());
    Node* listening = scene->addChild(Node::create());
    Button* touched = scene->addChild(createButton(""), {240, 400});
    timed->setName("timed");
    timed->schedule(0.1f, removal(timed));
    listening->setName("listening");
    listening->listen("event", removal(listening));
    // Registered twice on purpose: the first call removes the node, and the second must then stay
    // silent. Likewise the timer fires once, though ten intervals fit into the frame of 1 s.
    listening->listen("event", removal(listening));
    touched->setName("touched");
    touched->setTouchListener(removal(touched));

    app.frame(1);
    director().getEvents().dispatch("event");
    app.tapAt({240, 400});
    EXPECT_THAT(heard, ElementsAre("timed", "listening", "touched"));
    EXPECT_THAT(scene->getChildren(), IsEmpty());
}

TEST_F(Runtime, AReplacedSceneFallsSilentAndTheNextIsNotTouchedDuringItsTransition) {
    scene->scheduleUpdate([this](float) { heard.emplace_back("old frame"); });
    scene->listen("event", [this] { heard.emplace_back("old event"); });
    Scene* next = Scene::create();
    next->listen("event", [this] { heard.emplace_back("new event"); });
    next->addChild(createButton("new button"), {240, 400});

    director().replaceScene(next, Transition::fade(0.5f));
    director().getEvents().dispatch("event");
    // The scenes change places only at the next frame, yet events already pass the old one by and
    // reach the new.
    EXPECT_EQ(director().getRunningScene(), scene);
    app.frame();
    EXPECT_EQ(director().getRunningScene(), next);

    // Two equal taps: the first falls into the fade and is lost, the second reaches the button.
    app.tapAt({240, 400});
    EXPECT_THAT(heard, ElementsAre("new event"));
    app.tapAt({240, 400});
    EXPECT_THAT(heard, ElementsAre("new event", "new button"));
}

TEST_F(Runtime, OnlyWhatVisiblyChangesIsRepainted) {
    Label* label = scene->addChild(Label::create("1", {.font = FONT_REGULAR, .size = 20}), {240, 400});
    scene->addChild(Sprite::createAnimation("waiting.png", 0.1f))->setVisible(false);
    // Uses up the damage of adding the nodes, so that what follows is due to the changes alone.
    app.frame();

    label->setString("1");
    // Long enough for ten pictures of the animation, which must cause no damage while it is
    // hidden.
    director().advance(1);
    EXPECT_FALSE(director().takeDamage());

    label->setString("2");
    const Rect damage = director().takeDamage().value();
    // Damage is not in the scene's coordinates: the label placed at 240, 400 is found at 270, 480.
    // The limit on the height shows that not the whole screen is repainted.
    EXPECT_TRUE(damage.contains({270, 480}));
    EXPECT_LT(damage.size.height, 60);
}

TEST_F(Runtime, ASettingIsOnDiskAtOnce) {
    Settings::setString("5810BT.passfail.f", "45.000000,65.000000,1");
    // Reads the file itself, since getString could answer from memory.
    EXPECT_THAT(app.readFile(Files::getWritablePath() + "settings.ini"), HasSubstr("45.000000,65.000000,1"));
    EXPECT_EQ(Settings::getString("5810BT.passfail.f"), "45.000000,65.000000,1");
    EXPECT_EQ(Settings::getString("unset"), "");
}

TEST_F(Runtime, ASettingThatCannotBeWrittenIsReportedAndLeavesTheOneOnDisk) {
    ASSERT_TRUE(Settings::setString("kept", "on disk"));
    {
        // Writes fail for as long as this object lives, hence the block. A refused value must also
        // leave memory, or the next successful save would write it out.
        const FullDisk full;
        EXPECT_FALSE(Settings::setString("kept", "lost"));
        EXPECT_FALSE(Settings::setString("new", "lost"));
        EXPECT_EQ(Settings::getString("kept"), "on disk");
        EXPECT_EQ(Settings::getString("new"), "");
    }
    // Nor does a later setting carry them to the disk.
    ASSERT_TRUE(Settings::setString("other", "1"));
    const std::string file = app.readFile(Files::getWritablePath() + "settings.ini");
    EXPECT_THAT(file, HasSubstr("on disk"));
    EXPECT_THAT(file, testing::Not(HasSubstr("lost")));
}

TEST_F(Runtime, LongWorkGoesOnInSlicesFromTheNextFrameAndEndsWithItsOwner) {
    Slices::setBudget({}); // one step a frame
    int left = 3;
    int done = 0;
    Node* owner = scene->addChild(Node::create());
    // The step returns whether there is more to do. From 3 it gives true, true and false over
    // three frames, and the false one calls the second function, once.
    Slices::run(
        *owner, [&] { return --left > 0; }, [&] { ++done; });
    EXPECT_EQ(left, 3);
    app.frame();
    EXPECT_EQ(left, 2);
    app.frame();
    app.frame();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(done, 1);
    app.frame();
    EXPECT_EQ(left, 0);

    left = 100;
    Slices::run(
        *owner, [&] { return --left > 0; }, [&] { ++done; });
    app.frame();
    // Removing the owner ends the work at 99 without calling it done. Both functions refer to
    // locals of this test, so the work must not outlast it.
    owner->removeFromParent();
    app.frame();
    EXPECT_EQ(left, 99);
    EXPECT_EQ(done, 1);
    // The budget is shared by the whole program and would otherwise carry over into later tests.
    Slices::setBudget(Slices::DEFAULT_BUDGET);
}

TEST_F(Runtime, WorkInTheForegroundAlsoWaitsForTheNextFrameAndTakesOneStepWithoutABudget) {
    Node* owner = scene->addChild(Node::create());
    int steps = 0;
    Slices::setBudget({});
    Slices::run(
        *owner, [&] { return ++steps < 3; }, {}, Slices::Share::Foreground);
    EXPECT_EQ(steps, 0);
    app.frame();
    EXPECT_EQ(steps, 1);
    app.frame();
    app.frame();
    app.frame();
    EXPECT_EQ(steps, 3);
    Slices::setBudget(Slices::DEFAULT_BUDGET);
}
