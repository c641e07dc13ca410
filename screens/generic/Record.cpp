/*
 * Reads one line of the data set into fields, lets them be changed by column, and writes the line
 * back. Changes made with set stay in this copy until store joins the fields again. Both store and
 * remove go through changeRecords, which keeps memory and file in agreement.
 */
#include "screens/generic/Record.h"

#include "core/text/StringUtils.h"

namespace btframework {
namespace {

/// Every model's records begin with these.
enum LeadingField : size_t { DATE, TIME };

/// Changes the records and writes the file, or else leaves both as they were.
bool changeRecords(BTData& data, const std::invocable<BTDataRipository&> auto& change) {
    // A full copy, taken before the change, since the change may move or drop entries; it is put
    // back if flush fails.
    BTDataRipository before = data.records;
    change(data.records);
    if (data.flash())
        return true;
    data.records = std::move(before);
    return false;
}

} // namespace

Record::Record(BTContext& context, size_t index)
    : _context(context), _index(index), _line(index < context.data->records.size() ? context.data->records[index] : ""),
      _fields(StringUtils::split(_line)) {}

std::string Record::timestamp(const char* separator) const {
    return field(DATE) + separator + field(TIME);
}

bool Record::has(RecordColumn column) const {
    const int position = _context.getRecordColumnIndex(column);
    return position >= 0 && position < std::ssize(_fields);
}

std::string Record::get(RecordColumn column, const std::string& whenMissing) const {
    return has(column) ? _fields[_context.getRecordColumnIndex(column)] : whenMissing;
}

void Record::set(RecordColumn column, const std::string& text) {
    const int position = _context.getRecordColumnIndex(column);
    if (position < 0)
        return;
    // With 4 fields and position 6 the record grows to 7, and fields 4 and 5 stay empty.
    if (!has(column))
        _fields.resize(position + 1);
    _fields[position] = text;
}

bool Record::store() const {
    std::string line;
    // Every field gets a comma, the last one too: "a" and "b" give "a,b,".
    for (const std::string& text : _fields)
        line += text + ",";
    BTData& data = *_context.data;
    // The index is checked again because the data set may have become shorter since this copy was
    // made.
    return _index < data.records.size() &&
           changeRecords(data, [&](BTDataRipository& records) { records[_index] = line; });
}

bool Record::remove(BTContext& context, const std::vector<unsigned>& indices) {
    return changeRecords(*context.data, [&](BTDataRipository& records) { records.remove(indices); });
}

} // namespace btframework
