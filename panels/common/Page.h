#pragma once

#include "database/Datasource.h"
#include "panels/common/ValueList.h"

/// What a panel tells each of its pages.
struct PageSetting {
    engine::Size size;
    /// The stored rows that the page shows and saves.
    Selection selection;
    /// False in the viewer.
    bool isLive;
    /// For the rows of the list, which the page lets be tapped or not, and the save button.
    engine::TouchListener onRow;
    engine::TouchListener onSave;
};

/// The contents of a panel. It follows one selection of the working database, and lists its newest reading.
class Page : public engine::LayerColor {
public:
    /// One poll. It changes nothing unless rows were stored since the last, and says whether any were its own.
    bool update(Datasource& datasource);
    /// The newest reading is out of date. Nothing shows in its place until the next one comes.
    virtual void withdrawReading();

    const Selection& selection() const { return _selection; }
    bool hasRows() const { return _hasRows; }
    ValueList& listView() const { return *_listView; }

protected:
    explicit Page(const PageSetting& setting);

    /// Null until the first row comes, and while it is withdrawn.
    const Reading* newest() const { return _newest.get(); }
    ValueList& createListView(const engine::Rect& area, engine::TouchListener onTouch);
    /// `news` selects the rows that the page has not seen before. The last of them is `newest` and in the list.
    virtual void onNewRows(Datasource& datasource, const Selection& news) = 0;
    /// A poll found no row of its own that the page had not seen.
    virtual void onNoNews() {}

private:
    bool takeNews(Datasource& datasource);

    Selection _selection;
    /// The last row looked at. It passes over rows of another type too, or a page that waits for its first row would
    /// search a whole day of them in every poll.
    std::int64_t _lastSeq = -1;
    bool _hasRows = false;
    std::shared_ptr<const Reading> _newest;
    engine::Ptr<ValueList> _listView;
};
