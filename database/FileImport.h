#pragma once

#include "core/datasets/DataFile.h"
#include "database/Datasource.h"

struct DataKind;

/// Reads a data set's file into the table of its kind, a few rows at a time, so that a long file can be imported
/// while frames go on. The file is read a piece at a time, so memory stays small whatever its length. A step may be
/// given another datasource of the model, so that a scene made anew carries on where the last one stopped: the rows
/// of a step go in as one transaction, which ends with the step.
class FileImport {
public:
    /// Into the table of the data set's kind.
    explicit FileImport(btframework::BTData* data);
    /// Into the table of that kind, whatever the data set's is. Null for none.
    FileImport(btframework::BTData* data, const DataKind* kind);

    /// Reads the next lines, and stores those that are good rows. Says whether anything is left.
    bool step(Datasource& datasource);
    /// How it ended, once nothing is left; so far, until then.
    const ImportResult& result() const { return _result; }
    /// Once nothing is left: whether the file was read to its end, and each of its good rows stored.
    bool succeeded() const { return _result.status == ImportResult::Done; }
    /// Whether it failed because the file changed while it was read, or was not the one whose header lines the data
    /// set holds: rows from before and after a change would mix, and another file's would go in as this one's.
    bool sawAChange() const { return _sawAChange; }

private:
    /// About so many bytes of the file are read in a step, each line counted with as many bytes again as a short row
    /// holds, for a row costs a little whatever its length. A step then takes a millisecond or two.
    static constexpr std::int64_t BYTES_PER_STEP = 64 * 1024;
    static constexpr std::int64_t LINE_COST = 64;

    bool readLine(Datasource& datasource);
    /// Ends the import with that status, and gives false, as a last step does.
    bool endWith(ImportResult::Status status);
    bool storeRow(Datasource& datasource, std::string_view line);

    const DataKind* _kind;
    std::string _serial;
    btframework::datafile::LineStream _lines;
    bool _sawAChange = false;
    bool _atRows = false;
    bool _done = false;
    ImportResult _result;
    bool _inTransaction = false;   ///< Of the step's rows, begun at the first.
    std::int64_t _uncommitted = 0; ///< The rows that the step has stored so far.
    std::vector<std::string_view> _fields;
    std::vector<std::string_view> _values;
    std::string _samples;
};
