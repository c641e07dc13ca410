/*
 * Follows one selection of the database and passes each new reading to the list, then to the
 * derived page. update calls onNewRows or onNoNews, never both. A derived page must call
 * createListView before the first poll, because the list is used without a check.
 */
#include "panels/common/Page.h"

#include "screens/common/Bands.h"

using namespace engine;

Page::Page(const PageSetting& setting)
    : LayerColor(btframework::MEASURING_COLORS.contents, setting.size), _selection(setting.selection) {
    setName("contents");
}

ValueList& Page::createListView(const Rect& area, TouchListener onTouch) {
    // On the bottom of its area, with the border that the list leaves at its sides.
    _listView = addChild(ValueList::create(area.size, std::move(onTouch)),
                         area.origin + Vec2{ValueList::AREA_BORDER.width / 2, 0}, Anchor::BottomLeft);
    return *_listView;
}

bool Page::update(Datasource& datasource) {
    const bool hasNews = takeNews(datasource);
    if (!hasNews)
        onNoNews();
    return hasNews;
}

bool Page::takeNews(Datasource& datasource) {
    Selection news = _selection;
    news.afterSeq = _lastSeq;
    const std::optional<std::int64_t> lastSeq = datasource.lastSeqOf(_selection.table);
    std::shared_ptr<const Reading> reading;
    // An unchanged last row costs no search. A failed one leaves _lastSeq alone, so the next poll
    // tries again.
    if (!lastSeq || *lastSeq == _lastSeq || !datasource.selectNewest(news, &reading))
        return false;
    _lastSeq = *lastSeq;
    if (!reading)
        return false;
    _hasRows = true;
    _newest = std::move(reading);
    // The newest reading and the list are set first, as onNewRows may read them.
    _listView->updateListView(*_newest);
    onNewRows(datasource, news);
    return true;
}

void Page::withdrawReading() {
    _newest.reset();
    _listView->clearValues();
}
