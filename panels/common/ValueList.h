#pragma once

#include "engine/engine.h"
#include "panels/common/Quantity.h"

/// The tag of a list's first row. The others follow.
inline constexpr int TAG_FIRST_ROW = 100;

/// The list of every page: rows of titles, and under them the values of the newest reading. Nothing in it is scaled.
class ValueList : public engine::ListView {
public:
    static constexpr float COLUMN_FONT_SIZE = 18;
    /// The room at the left for the mark of the charted row, and at the right of a large value.
    static constexpr float MARGIN = 48;
    /// So much of its area the list leaves free: half of the width at either side, and the height at its top.
    static constexpr engine::Size AREA_BORDER{2, 3};

    /// An empty list that fits the area, less its border. The last row that it shows
    /// may be cut by its lower edge: that is the sign that there are more below. Without a listener its rows cannot be
    /// tapped.
    static ValueList* create(engine::Size area, engine::TouchListener onTouch);
    ValueList(engine::Size size, engine::TouchListener onTouch);

    /// Rows of one cell get a large value. Otherwise all rows get as many columns as the longest has cells.
    void addRows(const std::vector<Row>& rows, float columnFontSize = COLUMN_FONT_SIZE);
    /// A row whose value stands on a badge for its verdict, in a box that is `inset` narrower than the badge.
    void addVerdictRow(const Cell& cell, float inset);
    /// Marks the row, if there is one of that index, and scrolls to it. It can no longer be tapped.
    void setChartedRow(size_t index);

    void updateListView(const Reading& reading);
    void setVerdict(size_t index, bool passed);
    /// Back to the titles alone.
    void clearValues();

private:
    struct Value {
        Cell cell;
        engine::Ptr<engine::Label> label;
    };

    engine::Button& addRow();
    void addLargeValue(engine::Node& row, const Cell& cell);
    void addColumns(engine::Node& row, const Row& cells, size_t columns, float fontSize);
    void keepFilled(engine::Label* label, const Cell& cell, int tag);

    engine::TouchListener _onTouch;
    std::vector<engine::Ptr<engine::Button>> _rows;
    std::vector<Value> _values;
};
