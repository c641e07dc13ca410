/*
 * Lays out the header band and the contents area of a measuring scene, and replaces the panel in
 * that area. A replacement removes the old panel, asks the derived scene's createPanel for a new
 * one, and falls back on a placeholder when that gives null. The datasource is handed over at once
 * only if isDatabaseReady allows it; otherwise the panel goes without until lendDatabase is
 * called.
 */
#include "measurement/scenes/MeterScene.h"

#include "measurement/ReadingPanels.h"
#include "screens/common/Bands.h"

using namespace btframework;
using namespace engine;

Node* MeterScene::drawBands(const std::string& title, bool controlDevice) {
    const BandLayout bands = BandLayout::ofScreen();
    drawContents(bands.belowHeader(), controlDevice);
    return drawHeader(bands.header, title);
}

Node* MeterScene::drawHeader(const Rect& area, const std::string& title) {
    Node* header = addHeaderBand(*this, area, MEASURING_COLORS.header);
    addBackButtons(*header, "scene.back", std::bind_front(&MeterScene::touchButtonCallback, this));
    _titleLabel = addHeaderTitle(*header, title);
    return header;
}

void MeterScene::drawContents(const Rect& area, bool controlDevice) {
    addBand(*this, area, MEASURING_COLORS.contents);
    _contentsArea = addChild(Layout::create(area.size), area.center());
    drawContents(controlDevice);
}

void MeterScene::drawContents(bool controlDevice) {
    removePanel();
    const Size size = _contentsArea->getContentSize();
    _panel = createPanel(size, controlDevice);
    if (!_panel)
        _panel = createUnknownPanel(size);
    if (_panel)
        _contentsArea->addChild(_panel.get());
    if (isDatabaseReady())
        lendDatabase();
    // Null on the first pass, because drawBands makes the contents before the header; later passes
    // bring the title in line with shownFunction.
    if (_titleLabel)
        _titleLabel->setString(padded(fullTitle()));
}

void MeterScene::lendDatabase() {
    if (_panel)
        _panel->setUserData(&datasource);
}

std::string MeterScene::fullTitle() const {
    return context->data->getModelName() + "/" + shownFunction;
}

void MeterScene::removePanel() {
    // The member is already null when the old node leaves its parent, and the temporary keeps that
    // node alive through the call.
    if (_panel)
        std::exchange(_panel, nullptr)->removeFromParent();
}

void MeterScene::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase == TouchPhase::Ended && sender->getTag() == TAG_BACK)
        onBack();
}
