/*
 * Checks the pass and fail limits in three places: the comparison with a reading, the text kept in
 * the settings, and the editor in which a user types them. A range is open at its lower end and
 * closed at its upper one, and the other tests build on that rule. Settings are written as raw
 * text to see how damaged entries are read, while the editor is worked through its boxes and
 * buttons.
 */
#include "database/Readings.h"
#include "engine/base/Settings.h"
#include "measurement/PassFailValues.h"
#include "measurement/dialogs/PassFailEditor.h"
#include "tests/rig/AppRig.h"

#include <limits>

using namespace engine;

namespace {

// A tuple lets one check compare all three parts.
std::tuple<float, float, bool> partsOf(Limits limits) {
    return {limits.lower, limits.upper, limits.passInside};
}

// Opens an editor with the limits 45 and 65, passing inside, and acts as its delegate. When the
// editor closes, its values are copied into `answer`, because the editor itself is gone by the
// time a test looks at them.
class LimitEditor : public testing::Test, public PassFailEditorDelegate {
protected:
    LimitEditor() {
        app.start();
        director().getRunningScene()->addChild(make<PassFailEditor>("When", 45, "< f <", 65, true, 100, this));
        app.settle();
    }

    bool PassFailEditorClosing(const PassFailEditor* editor, PassFailEditorResult) override {
        answer = {editor->lower, editor->upper, editor->passInside};
        return true;
    }
    std::string PassFailEditorToString(const PassFailEditor*, float value) override { return format("%.1f", value); }

    AppRig app;
    Limits answer;
};

} // namespace

TEST(Limits, TheUpperIsInsideTheLowerOutsideAndAMissingReadingAlwaysFails) {
    const std::pair<float, bool> cases[] = {
        {0, false}, {0.001F, true}, {400, true}, {400.1F, false}, {OVER_RANGE_VALUE, false}, {UNDER_RANGE_VALUE, true}};
    // Inside means 0 < value <= 400, so 0 fails and 400 passes. The over-range value counts as
    // above the range, the under-range value as within it.
    const Limits inside{0, 400, true};
    const Limits outside{0, 400, false};
    for (const auto& [value, isInside] : cases) {
        EXPECT_EQ(inside.passes(value), isInside) << value;
        EXPECT_EQ(outside.passes(value), !isInside) << value;
    }
    // Failing outside isn't simply the reverse of passing inside: a missing reading fails both
    // ways.
    EXPECT_FALSE(inside.passes(NO_VALUE));
    EXPECT_FALSE(outside.passes(NO_VALUE));
}

TEST(Limits, AreKeptInTheSettingsAndFallBackOnTheirDefaults) {
    const Sandbox sandbox;
    EXPECT_TRUE(PassFailValues::setACA({0.5, 12, false}));
    EXPECT_TRUE(PassFailValues::setHarmACVRate(3, {1, 2}));
    EXPECT_EQ(Settings::getString("5810BT.passfail.aca"), "0.500000,12.000000,0");
    EXPECT_EQ(Settings::getString("5810BT.passfail.harm.acv.rate03"), "1.000000,2.000000,1");

    // An entry with fewer than three fields gives way to the defaults of 45 and 65. With three, a
    // last field of exactly 0 means outside, while an empty one or 00 means inside, and a limit
    // that is no number is read as 0.
    const std::pair<const char*, Limits> entries[] = {
        {"", {45, 65}}, {"1,2", {45, 65}}, {"1,2,,", {1, 2}}, {"1,2,00", {1, 2}}, {"x,y,0", {0, 0, false}}};
    for (const auto& [entry, limits] : entries) {
        Settings::setString("5810BT.passfail.f", entry);
        EXPECT_EQ(partsOf(PassFailValues::getF()), partsOf(limits)) << entry;
    }
}

TEST(Limits, AreReadAsFarAsTheyAreDecimalNumbersAndALowerAboveTheUpperPassesNothingInside) {
    const Sandbox sandbox;
    constexpr float LARGEST = std::numeric_limits<float>::max();
    struct Case {
        const char* entry;
        Limits limits;
        bool passes; // 19.7 A
    };
    // Reading stops at the first character that doesn't fit: 0x10 gives 0 and 2.5e1x gives 25.
    // Infinity and nan are read as 0, and numbers too large for a float become the largest one.
    // Equal limits hold nothing, since 19.7 < 19.7 is false, and with the limits reversed
    // everything but a missing reading passes outside.
    const Case cases[] = {
        {"nan,nan,1", {0, 0}, false},
        {"0,nan,0", {0, 0, false}, true},
        {"-inf,400,0", {0, 400, false}, false},
        {"0x10,2.5e1x,1", {0, 25}, true},
        {" +5,-.5e1,1", {5, -5}, false},
        {"1e39,1e40,1", {LARGEST, LARGEST}, false},
        {"-1e39,1e39,1", {-LARGEST, LARGEST}, true},
        {"100,-100,1", {100, -100}, false},
        {"100,-100,0", {100, -100, false}, true},
        {"19.7,19.7,1", {19.7F, 19.7F}, false},
    };
    for (const Case& expected : cases) {
        Settings::setString("5810BT.passfail.aca", expected.entry);
        const Limits limits = PassFailValues::getACA();
        EXPECT_EQ(partsOf(limits), partsOf(expected.limits)) << expected.entry;
        EXPECT_EQ(limits.passes(19.7F), expected.passes) << expected.entry;
        EXPECT_FALSE(limits.passes(NO_VALUE)) << expected.entry;
    }
}

TEST_F(LimitEditor, RewritesWhatIsNoNumber) {
    auto* editor = app.findAll<PassFailEditor>().at(0);
    auto* box = app.findAll<EditBox>().at(0);
    // Text that is already a number stays as typed, so .5 doesn't become 0.5. Anything else is cut
    // down to a number and written with the delegate's one decimal. A minus counts only at the
    // very start, which is why a-5 becomes 5.0.
    const std::pair<const char*, const char*> cases[] = {{"1a2", "12.0"},  {"-5", "-5"},   {".5", ".5"}, {"5-", "5.0"},
                                                         {"1.2.3", "1.2"}, {"a-5", "5.0"}, {"", ""}};
    for (const auto& [pasted, shown] : cases) {
        box->setText(pasted);
        editor->editBoxTextChanged(box, pasted);
        EXPECT_EQ(box->getText(), shown);
    }
}

TEST_F(LimitEditor, TakesADecimalComma) {
    app.fill(0, "12,5");
    app.tap("OK");
    EXPECT_EQ(answer.lower, 12.5F);
}

TEST_F(LimitEditor, TakesOnlyALowerLimitThatIsBelowTheUpper) {
    // An empty box, a lower limit equal to the upper and one above it are all refused. Equal
    // limits would leave a range that no reading can be in.
    for (const char* lower : {"", "65", "70"}) {
        app.fill(0, "45\n"); // So that OK is enabled when the typing begins.
        app.fill(0, lower);
        app.tap("OK"); // Straight from typing.
        ASSERT_TRUE(app.has<PassFailEditor>()) << lower;
    }
    app.tap("  FAIL");
    app.fill(0, "-64.99");
    app.tap("OK");
    EXPECT_FALSE(app.has<PassFailEditor>());
    EXPECT_EQ(partsOf(answer), partsOf({-64.99F, 65, false}));
}
