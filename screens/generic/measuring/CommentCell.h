#pragma once

#include "screens/common/Theme.h"
#include "screens/generic/Record.h"

#include <optional>

namespace btframework::measuring {

/// A cell of the record list that is a button for editing a comment. Its tag is the record's index, and its name the
/// column's key.
class CommentCell : public engine::Button {
public:
    static bool isFor(const DataListColInfo& column);

    CommentCell(BTContext* context, const DataListColInfo& column, engine::Size size, engine::TouchListener onTouch);

    /// Which of the record's comments it shows; nothing for a comment column that is neither of the two.
    std::optional<RecordColumn> recordColumn() const;
    void show(const Record& record);

private:
    BTContext* _context;
    const DataListColInfo& _column;
    engine::Ptr<engine::Label> _content;
};

} // namespace btframework::measuring
