// Where the pages put their display, chart and list, and the lists their rows and texts: on every kind of list, in both
// orientations and at several sizes.

#include "core/context/BTContext.h"
#include "measurement/ReadingPanels.h"
#include "measurement/charts/ChartView.h"
#include "panels/common/ValueList.h"
#include "screens/common/Bands.h"
#include "tests/panels/PanelRig.h"

using namespace engine;

namespace {

/// Between a caption and the end of its column.
constexpr float CAPTION_INSET = 4;
/// For sums of floats.
constexpr float SLACK = 0.01f;

std::string describe(const Rect& rect) {
    return format("(%.1f, %.1f) %.1f x %.1f", rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

bool overlap(const Rect& a, const Rect& b) {
    const auto apart = [](float lowA, float highA, float lowB, float highB) {
        return highA <= lowB + SLACK || highB <= lowA + SLACK;
    };
    return !apart(a.origin.x, a.farCorner().x, b.origin.x, b.farCorner().x) &&
           !apart(a.origin.y, a.farCorner().y, b.origin.y, b.farCorner().y);
}

/// The displays of the charts, and the tab bar.
std::vector<Rect> coversOf(const AppRig& app) {
    std::vector<Rect> covers;
    for (const Sprite* sprite : app.findAll<Sprite>()) {
        if (sprite->getPictureName() == "display.png")
            covers.push_back(sprite->getBoundsInScene());
    }
    for (const LayerColor* layer : app.findAll<LayerColor>()) {
        if (layer->getColor() == btframework::MEASURING_COLORS.footer)
            covers.push_back(layer->getBoundsInScene());
    }
    return covers;
}

/// Where each column of the row begins: at the left end of each of its titles, or else of the row.
std::vector<float> columnStarts(const Node& row) {
    std::vector<float> starts;
    for (const Ptr<Node>& child : row.getChildren()) {
        if (dynamic_cast<const Label*>(child.get()) && child->getTag() == 0)
            starts.push_back(child->getBoundsInScene().origin.x);
    }
    std::ranges::sort(starts);
    if (starts.size() < 2)
        starts = {row.getBoundsInScene().origin.x};
    return starts;
}

float columnEndOf(float textLeft, const std::vector<float>& starts, float rowEnd) {
    const auto next = std::ranges::upper_bound(starts, textLeft + SLACK);
    return next == starts.end() ? rowEnd : *next;
}

bool isCharted(const Node& row) {
    return std::ranges::any_of(row.getChildren(), [](const Ptr<Node>& child) {
        const auto* sprite = dynamic_cast<const Sprite*>(child.get());
        return sprite && sprite->getPictureName() == "chart_act.png";
    });
}

void expectWhole(const Node& row, const ValueList& list, const std::string& what, std::vector<std::string>& faults) {
    const Rect area = list.getBoundsInScene();
    const Rect box = row.getBoundsInScene();
    if (box.origin.y < area.origin.y - SLACK || box.farCorner().y > area.farCorner().y + SLACK)
        faults.push_back(what + " is cut: " + describe(box) + " in the list " + describe(area));
}

void expectTextsClear(const Node& row, const Rect& list, std::vector<std::string>& faults) {
    const Rect box = row.getBoundsInScene();
    const std::vector<float> starts = columnStarts(row);
    for (const Ptr<Node>& child : row.getChildren()) {
        const auto* label = dynamic_cast<const Label*>(child.get());
        if (!label || !label->isVisible() || label->getString().empty())
            continue;
        const Rect text = label->getTransformToScene().map(label->getTextBounds());
        const float left = text.origin.x;
        const float right = text.farCorner().x;
        const std::string what = '"' + label->getString() + "\" " + describe(text);
        if (left < list.origin.x - SLACK || right > list.farCorner().x + SLACK)
            faults.push_back(what + " leaves its list " + describe(list));
        // A value may end at its column's end; a caption keeps clear of the value beside it.
        const float columnEnd = columnEndOf(left, starts, box.farCorner().x);
        const float end = label->getTag() == 0 && starts.size() > 1 ? columnEnd - CAPTION_INSET : columnEnd;
        if (right > end + SLACK)
            faults.push_back(what + format(" runs %.1f past its end", right - end));
    }
}

/// What is wrong with the lists on show, as they are and when they are scrolled to their tops.
std::vector<std::string> listFaults(const AppRig& app) {
    std::vector<std::string> faults;
    const std::vector<Rect> covers = coversOf(app);
    for (ValueList* list : app.findAll<ValueList>()) {
        const Rect area = list->getBoundsInScene();
        for (const Rect& cover : covers) {
            if (overlap(area, cover))
                faults.push_back("the list " + describe(area) + " lies under " + describe(cover));
        }
        for (const Node* row : list->getChildrenInSight()) {
            if (isCharted(*row))
                expectWhole(*row, *list, "the charted row", faults);
        }
        const float scroll = list->getScroll();
        list->scrollTo(-INFINITY);
        expectWhole(*list->getChildren().front(), *list, "the first row", faults);
        for (const Node* row : list->getChildrenInSight())
            expectTextsClear(*row, area, faults);
        list->scrollTo(scroll);
    }
    return faults;
}

/// Long texts: three figures and a decimal, or a sign and four figures and a unit.
std::string fields(int count, const std::string& value) {
    std::string text;
    for (int field = 0; field < count; ++field)
        text += "," + value;
    return text;
}

const std::string POWER_READING = "WATT,NORMAL,1P2W,188.8,888.8,-1.858,-1.858,-1.858,-0.888,-188.8";

class ListLayout : public testing::TestWithParam<Size> {
protected:
    void expectClear(const std::string& page) {
        ASSERT_TRUE(app.waitUntil([this] { return !app.isWaiting(); })) << page;
        EXPECT_THAT(listFaults(app), testing::IsEmpty()) << page;
    }

    void turnTo(Function function) {
        app.meter().behave();
        app.meter().turnDial(function);
        app.takeCommands();
    }

    void readOnThe(const char* tab, const std::string& line) {
        app.tapPicture(tab);
        app.takeCommands();
        app.send(line);
    }

    PanelRig app{Function::ACA, {.window = GetParam()}};
};

std::string nameOf(const testing::TestParamInfo<Size>& info) {
    return format("%.0fx%.0f", info.param.width, info.param.height);
}

} // namespace

TEST_P(ListLayout, ShowsItsFirstAndItsChartedRowWholeAndEveryTextInItsColumn) {
    readOnThe("tab_mma_0.png", "ACA,MMA" + fields(4, "50.04") + fields(5, "188.8"));
    expectClear("five columns");

    turnTo(Function::HARM);
    app.send("HARM,NORMAL,ACA" + fields(63, "188.8"));
    expectClear("a list longer than the page");

    turnTo(Function::WATT);
    app.send(POWER_READING);
    expectClear("large values");
    readOnThe("tab_check_0.png", POWER_READING);
    expectClear("verdicts");
    readOnThe("tab_mma_0.png", "WATT,MMA,1P2W" + fields(28, "-1.858"));
    expectClear("four columns");

    app.tap(localized("5810bt.q"));
    app.saveAs("statistics.csv");

    app.send("WATT,MEAS,3P4W-UNB,1st,188.8A,888.8V,-1.858kW");
    expectClear("columns, beside the chart in landscape");

    app.back();
    app.openRecent("statistics.csv");
    expectClear("a file's list, scrolled to its charted row");
}

INSTANTIATE_TEST_SUITE_P(, ListLayout, testing::Values(Size{540, 960}, Size{800, 480}, Size{1000, 560}), nameOf);

namespace {

Rect centred(Vec2 center, Size size) {
    return {center - size.center(), size};
}

template <class T>
void collect(const Node& node, std::vector<T*>& found) {
    for (const Ptr<Node>& child : node.getChildren()) {
        if (auto* match = dynamic_cast<T*>(child.get()))
            found.push_back(match);
        collect(*child, found);
    }
}

template <class T>
T& theOnly(const Node& root) {
    std::vector<T*> found;
    collect(root, found);
    EXPECT_EQ(found.size(), 1u);
    return *found.at(0);
}

const Sprite& thePicture(const Node& root, const std::string& name) {
    std::vector<Sprite*> sprites;
    collect(root, sprites);
    std::erase_if(sprites, [&](const Sprite* sprite) { return sprite->getPictureName() != name; });
    EXPECT_EQ(sprites.size(), 1u) << name;
    return *sprites.at(0);
}

/// Where a label's box lies in its row.
Rect inRow(const Label& label) {
    const Rect box = label.getBoundsInScene();
    return {box.origin - label.getParent()->getBoundsInScene().origin, box.size};
}

/// The labels of a row with that tag, from left to right.
std::vector<Rect> boxesOf(const Node& row, int tag) {
    std::vector<Rect> boxes;
    for (const Ptr<Node>& child : row.getChildren()) {
        if (const auto* label = dynamic_cast<const Label*>(child.get()); label && label->getTag() == tag)
            boxes.push_back(inRow(*label));
    }
    std::ranges::sort(boxes, {}, [](const Rect& box) { return box.origin.x; });
    return boxes;
}

std::vector<std::string> described(const std::vector<Rect>& rects) {
    std::vector<std::string> texts;
    for (const Rect& rect : rects)
        texts.push_back(describe(rect));
    return texts;
}

/// The power meter's files, saved from its trend and its max/min page, and opened in the viewer one after the other.
class WorkedExample : public testing::Test {
protected:
    explicit WorkedExample(Size window) : app(Function::WATT, {.window = window}) {
        app.send(POWER_READING);
        app.saveAs("trend.csv");
        app.tapPicture("tab_mma_0.png");
        app.takeCommands();
        app.send("WATT,MMA,1P2W" + fields(28, "-1.858"));
        app.saveAs("statistics.csv");
        app.back();
    }

    /// The viewer's panel of that file, made anew at the size of the contents that an example gives. No footer takes
    /// a part of it, and its coordinates are the page's.
    Ptr<Node> pageOf(const std::string& file, Size contents) {
        app.openRecent(file);
        return createReadingPanel("WATT", btframework::BTContext::getInstance(), contents, "1P2W", nullptr, true);
    }

    PanelRig app;
};

class PortraitExample : public WorkedExample {
protected:
    PortraitExample() : WorkedExample({540, 960}) {}
};

class LandscapeExample : public WorkedExample {
protected:
    LandscapeExample() : WorkedExample({960, 540}) {}
};

} // namespace

TEST_F(PortraitExample, TrendOf480x720HasItsDisplayAboveAListThatScrolls) {
    const Ptr<Node> page = pageOf("trend.csv", {480, 720});
    const float s = btframework::uiScale();

    EXPECT_EQ(describe(thePicture(*page, "display.png").getBoundsInScene()), describe(centred({241, 479}, {478, 478})));
    // At the scale 1 of the example, 448 x 400 centred at (244, 468): its top lies 48s + 4 under the page's.
    EXPECT_EQ(describe(theOnly<ChartView>(*page).getBoundsInScene()),
              describe(centred({244, 492 - 24 * s}, {448, 448 - 48 * s})));
    const ValueList& list = theOnly<ValueList>(*page);
    EXPECT_EQ(describe(list.getBoundsInScene()), describe({{1, 0}, {478, 237}}));

    ASSERT_EQ(list.getChildren().size(), 7u);
    for (const Ptr<Node>& row : list.getChildren())
        EXPECT_EQ(row->getContentSize(), (Size{478, 48}));
    // Four whole rows and most of a fifth, cut by the list's lower edge: there are more.
    ASSERT_EQ(list.getChildrenInSight().size(), 5u);
    EXPECT_LT(list.getChildrenInSight().back()->getBoundsInScene().origin.y, 0);
}

TEST_F(PortraitExample, MaxMinListOf478HasFourColumnsOf107AndAHalf) {
    const Ptr<Node> page = pageOf("statistics.csv", {480, 720});
    const ValueList& list = theOnly<ValueList>(*page);
    EXPECT_EQ(describe(list.getBoundsInScene()), describe({{1, 0}, {478, 237}}));

    const Node& row = *list.getChildren().front();
    const std::vector<Rect> titles = boxesOf(row, 0);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles.front().origin.x, 48);
    EXPECT_EQ(titles.front().farCorner().x, 151.5f);
    EXPECT_EQ(titles.back().origin.x, 370.5f);
    EXPECT_EQ(titles.back().farCorner().x, 474);

    std::vector<float> centres;
    for (int tag = 1; tag <= 4; ++tag) {
        const std::vector<Rect> values = boxesOf(row, tag);
        ASSERT_EQ(values.size(), 1u) << tag;
        centres.push_back(values.front().center().x);
    }
    EXPECT_THAT(centres, testing::ElementsAre(101.75f, 209.25f, 316.75f, 424.25f));
}

TEST_F(LandscapeExample, TrendOf798x400HasItsListAtTheRight) {
    const Ptr<Node> page = pageOf("trend.csv", {798, 400});
    const float s = btframework::uiScale();

    EXPECT_EQ(describe(thePicture(*page, "display.png").getBoundsInScene()), describe(centred({267, 199}, {530, 398})));
    // At the scale 1 of the example, 500 x 320 centred at (270, 188).
    EXPECT_EQ(describe(theOnly<ChartView>(*page).getBoundsInScene()),
              describe(centred({270, 212 - 24 * s}, {500, 368 - 48 * s})));
    EXPECT_EQ(describe(theOnly<ValueList>(*page).getBoundsInScene()), describe({{533, 0}, {264, 397}}));
}

// A row 480 wide: the value's cell is 320 x 48, from x = 112 to 432 in portrait and from 160 to 480 beside the chart.
TEST_F(PortraitExample, LargeValueEnds48BeforeTheRowsEnd) {
    const Ptr<Node> page = pageOf("trend.csv", {482, 720});
    const Node& row = *theOnly<ValueList>(*page).getChildren().front();
    EXPECT_THAT(described(boxesOf(row, 1)), testing::ElementsAre(describe({{112, 0}, {320, 48}})));
    EXPECT_THAT(described(boxesOf(row, 0)), testing::ElementsAre(describe({{50, 0}, {156, 48}})));
}

TEST_F(LandscapeExample, LargeValueEndsAtTheRowsEnd) {
    const Ptr<Node> page = pageOf("trend.csv", {1446, 400});
    const Node& row = *theOnly<ValueList>(*page).getChildren().front();
    EXPECT_THAT(described(boxesOf(row, 1)), testing::ElementsAre(describe({{160, 0}, {320, 48}})));
}
