#pragma once

#include "core/context/BTContext.h"

namespace btframework {

/// A copy of one record of the context's data set, cut into its fields.
class Record {
public:
    /// An index beyond the records gives an empty record, which cannot be stored.
    Record(BTContext& context, size_t index);

    size_t index() const { return _index; }
    /// As it was read.
    const std::string& line() const { return _line; }
    const ModelDelegate::Fields& fields() const { return _fields; }

    /// The date, the separator and the time.
    std::string timestamp(const char* separator) const;
    /// Whether it was made after the transaction began.
    bool isNew() const { return timestamp("-") >= _context.beginTime; }

    bool has(RecordColumn column) const;
    std::string get(RecordColumn column, const std::string& whenMissing = {}) const;
    /// Lengthens a record that is too short. Does nothing when the model has no such field.
    void set(RecordColumn column, const std::string& text);

    /// Puts it back into the data set and its file. False, with neither changed, when the file cannot be written.
    [[nodiscard]] bool store() const;
    /// Takes records out of the data set and its file, on the same terms.
    [[nodiscard]] static bool remove(BTContext& context, const std::vector<unsigned>& indices);

private:
    std::string field(size_t position) const { return position < _fields.size() ? _fields[position] : ""; }

    BTContext& _context;
    size_t _index;
    std::string _line;
    ModelDelegate::Fields _fields;
};

} // namespace btframework
