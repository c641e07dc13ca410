#include "panels/common/ChartPage.h"

#include "core/app/Display.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr float BAND_HEIGHT = 48;
/// Between the band and the display's top and right edges.
constexpr float BAND_INSET = 4;

struct Areas {
    Rect display;
    Rect list;
};

Areas divide(Size page, float landscapeListWidth) {
    const Vec2 corner = page.at(Anchor::TopRight);
    if (isPortrait())
        return {Rect::between({0, page.height / 3}, corner), {{}, {page.width, page.height / 3}}};
    const float border = page.width - std::max(page.width / 3, landscapeListWidth);
    return {{{}, {border, page.height}}, Rect::between({border, 0}, corner)};
}

} // namespace

ChartPage::ChartPage(const PageSetting& setting, Contents contents) : Page(setting), _plot(std::move(contents.plot)) {
    const Areas areas = divide(setting.size, contents.landscapeListWidth);
    addDisplay(areas.display);
    addList(areas.list, contents, setting.onRow);
    // A file has all the rows that it will ever have: the viewer waits only for them to be charted, and shows no chart
    // that is still filling.
    if (!setting.isLive) {
        _coveredUntilCharted = true;
        cover();
        return;
    }
    addSaveButton(setting.onSave);
    if (contents.waitsForRows)
        cover();
}

void ChartPage::addDisplay(const Rect& area) {
    addChild(Sprite::createNineSlice("display.png", area.size.grown(-2, -2)), area.center() + Vec2{1, -1});

    const Size band{area.size.width - BAND_INSET, BAND_HEIGHT * uiScale()};
    _freeBand = {area.at(Anchor::TopLeft) - Vec2{0, BAND_INSET + band.height}, band};
    _plot.chart->setContentSize(area.size.grown(-32, -32 - band.height));
    addChild(_plot.chart.get(), {area.center().x + 4, _freeBand.origin.y}, Anchor::Top);
}

void ChartPage::addSaveButton(const TouchListener& onTouch) {
    auto* button = Button::create({.normal = "save_b.png", .scale = uiScale(), .tag = TAG_SAVE, .onTouch = onTouch});
    addChild(button, _freeBand.at(Anchor::TopRight), Anchor::TopRight);
    _freeBand.size.width -= button->getWidth() * uiScale();
}

void ChartPage::addList(const Rect& area, Contents& contents, const TouchListener& onTouch) {
    if (!isPortrait() && contents.landscapeListWidth == 0) {
        for (Row& row : contents.rows)
            row.resize(1);
    }
    ValueList& list = createListView(area, contents.chartedRow ? onTouch : nullptr);
    list.addRows(contents.rows, isPortrait() ? ValueList::COLUMN_FONT_SIZE : contents.landscapeColumnFontSize);
    if (contents.chartedRow)
        list.setChartedRow(*contents.chartedRow);
}

void ChartPage::cover() {
    // The chart is a native view above our surface, so it would hide the spinner.
    _plot.chart->setVisible(false);
    _busy = BusyLayer::create(getBounds());
    _busy->setZOrder(1); // Also above what the panel puts in the band.
    addChild(_busy.get());
}

void ChartPage::uncover() {
    if (_busy) {
        std::exchange(_busy, nullptr)->removeFromParent();
        _plot.chart->setVisible(true);
    }
}

void ChartPage::onNewRows(Datasource& datasource, const Selection& news) {
    Plot::Batch batch;
    if (_coveredUntilCharted) {
        batch.share = Slices::Share::Foreground; // Nothing under the cover needs the frames.
        batch.whenCharted = [this] {
            _coveredUntilCharted = false;
            uncover();
        };
    }
    _plot.chart->beginUpdating();
    _plot.addEntries(datasource, news, *newest(), std::move(batch));
    _plot.chart->endUpdating();
    if (!_coveredUntilCharted)
        uncover();
}

void ChartPage::onNoNews() {
    // A file without a row of this page's has nothing to wait for.
    if (_coveredUntilCharted && !hasRows()) {
        _coveredUntilCharted = false;
        uncover();
    }
}

void ChartPage::withdrawReading() {
    Page::withdrawReading();
    // An empty batch takes a waveform or the bars away. A trend tells the time of its points, and keeps them.
    _plot.chart->beginUpdating();
    _plot.chart->endUpdating();
}
