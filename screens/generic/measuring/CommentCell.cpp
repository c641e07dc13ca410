/*
 * Shows one comment column inside a button; show() can point the cell at another record by
 * replacing its tag and content, while the column stays fixed.
 */
#include "screens/generic/measuring/CommentCell.h"

using namespace engine;

namespace btframework::measuring {

// Goes by the prefix and so accepts more than recordColumn() can name: "datalist.comment3" would
// pass here and yield nullopt there.
bool CommentCell::isFor(const DataListColInfo& column) {
    return std::string_view(column.key).starts_with("datalist.comment");
}

CommentCell::CommentCell(BTContext* context, const DataListColInfo& column, Size size, TouchListener onTouch)
    : Button(boxButtonStyle("button", size, NO_TAG, std::move(onTouch))), _context(context), _column(column) {
    setName(column.key);
}

std::optional<RecordColumn> CommentCell::recordColumn() const {
    if (getName() == "datalist.comment1")
        return RECORD_COMMENT1;
    if (getName() == "datalist.comment2")
        return RECORD_COMMENT2;
    return std::nullopt;
}

void CommentCell::show(const Record& record) {
    setTag(int(record.index()));
    if (_content)
        _content->removeFromParent();
    _content =
        addChild(_context->createDataListContent(record.fields(), &_column, getContentSize()), getBounds().center());
}

} // namespace btframework::measuring
