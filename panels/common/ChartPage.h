#pragma once

#include "panels/common/Page.h"
#include "panels/common/Plot.h"
#include "screens/dialogs/BusyLayer.h"

#include <optional>

inline constexpr int TAG_SAVE = 200;

/// A chart on a white display, with the list under it or, in landscape, beside it. A band above the chart holds the
/// save button.
class ChartPage : public Page {
public:
    struct Contents {
        Plot plot;
        std::vector<Row> rows;
        /// Without one, the rows cannot be tapped.
        std::optional<size_t> chartedRow;
        /// A list beside the chart that is given at least this width keeps its columns. Any other is too narrow for
        /// them, and shows the first cell of each row.
        float landscapeListWidth = 0;
        float landscapeColumnFontSize = ValueList::COLUMN_FONT_SIZE;
        /// Whether a live page is covered until its first row comes.
        bool waitsForRows = true;
    };

    static ChartPage* create(const PageSetting& setting, Contents contents) {
        return engine::makeNode<ChartPage>(setting, std::move(contents));
    }
    ChartPage(const PageSetting& setting, Contents contents);

    void withdrawReading() override;

    /// What the save button leaves of the band.
    const engine::Rect& freeBand() const { return _freeBand; }

private:
    void addDisplay(const engine::Rect& area);
    void addSaveButton(const engine::TouchListener& onTouch);
    void addList(const engine::Rect& area, Contents& contents, const engine::TouchListener& onTouch);
    void cover();
    void uncover();
    void onNewRows(Datasource& datasource, const Selection& news) override;
    void onNoNews() override;

    Plot _plot;
    engine::Rect _freeBand;
    engine::Ptr<btframework::BusyLayer> _busy;
    /// In the viewer, the cover stands until the chart holds every row of the file, and the reading may take most of
    /// each frame meanwhile. A live page is uncovered by its first row.
    bool _coveredUntilCharted = false;
};
