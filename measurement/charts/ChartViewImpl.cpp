/*
 * Creates a native chart view, passes on its changes and removes it at the end.
 */
#include "measurement/charts/ChartViewImpl.h"

#include <utility>

// _helperClass is declared before _id, so the call already finds the name moved into it.
ChartViewImpl::ChartViewImpl(std::string helperClass)
    : _helperClass(std::move(helperClass)),
      _id(engine::platform::call<int>(_helperClass, "createChartView").value_or(NO_ID)) {}

ChartViewImpl::~ChartViewImpl() {
    send("removeChartView");
}

void ChartViewImpl::setVisible(bool visible) {
    if (std::exchange(_visible, visible) != visible)
        send("setVisible", visible);
}

void ChartViewImpl::setRect(const engine::Rect& pixels) {
    const std::array rect{int(pixels.origin.x), int(pixels.origin.y), int(pixels.size.width), int(pixels.size.height)};
    // The first rectangle always differs from the empty one, so it is sent.
    if (std::exchange(_rect, rect) != rect)
        send("setChartViewRect", rect[0], rect[1], rect[2], rect[3]);
}
