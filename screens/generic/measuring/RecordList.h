#pragma once

#include "screens/dialogs/ModalLayer.h"
#include "screens/generic/Record.h"

namespace btframework::measuring {

/// Indices of records.
using Selection = std::vector<unsigned>;

/// The records of the data set under a row of column titles, the newest on top. It is laid out in units of its own,
/// for its owner to scale.
class RecordList : public engine::Node {
public:
    struct Listeners {
        engine::TouchListener onTitles;
        engine::TouchListener onRow;     ///< A row's tag is its record's index.
        engine::TouchListener onComment; ///< The sender is a `CommentCell`.
    };

    /// With a selection, which must outlive it, the list is one to tick records in.
    bool init(BTContext* context, engine::Size size, const Selection* selection, Listeners listeners);

    /// Adds the next few records that have no row yet. Called once a frame, so that a long list holds nothing up.
    void drawDataList();
    /// Brings a row's tick in line with the selection.
    void showTick(const engine::Node& row) const;

private:
    struct Column {
        const DataListColInfo* info;
        engine::Vec2 center;
        float width; ///< Without the gap to its neighbours.
    };

    std::vector<Column> layOutColumns(float rowWidth) const;
    void addTitles();
    engine::Node* createRow(const Record& record) const;
    engine::Node* createCell(const Record& record, const Column& column) const;

    BTContext* _context = nullptr;
    const Selection* _selection = nullptr;
    Listeners _listeners;
    std::vector<Column> _columns;
    size_t _shownCount = 0;
    engine::Ptr<engine::ListView> _listView;
    engine::Ptr<ModalBusy> _busyOverlay;
};

} // namespace btframework::measuring
