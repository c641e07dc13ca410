#include "measurement/charts/ChartView.h"

#include "database/Readings.h"
#include "engine/runtime/Director.h"

#include <cmath>

using engine::director;

namespace {

bool isMeasured(float value) {
    static_assert(NO_VALUE > OVER_RANGE_VALUE);
    return std::abs(value) < OVER_RANGE_VALUE && value != UNDER_RANGE_VALUE;
}

} // namespace

ChartView::ChartView(std::string helperClass) : _bridge(std::move(helperClass)) {
    // Nothing tells a node that an ancestor has moved or that a dialog is up, so it looks on every frame.
    scheduleUpdate([this](float) { updateNativeView(); });
}

void ChartView::addSeries(const std::string& name) {
    _bridge.send("addSeries", name);
}

void ChartView::addEntry(float x, float y, int series) {
    _bridge.send("addEntry", x, isMeasured(y) ? y : NAN, series);
}

void ChartView::beginUpdating() {
    _bridge.send("beginUpdating");
}

void ChartView::endUpdating() {
    _bridge.send("endUpdating");
}

void ChartView::setVisible(bool visible) {
    Widget::setVisible(visible);
    updateNativeView();
}

void ChartView::onExit() {
    updateNativeView();
}

void ChartView::updateNativeView() {
    const engine::View* view = director().getView();
    const bool inSight = view && isShown() && !director().isChangingScene() && director().getLayers().size() == 1;
    if (inSight)
        _bridge.setRect(view->getTransformToPixels().map(getBoundsInScene()));
    _bridge.setVisible(inSight);
}
