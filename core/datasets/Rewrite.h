#pragma once

#include "core/bridge/PendingFile.h"
#include "core/datasets/BTData.h"
#include "core/datasets/DataFile.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace btframework {

/// A data set's file written anew: header lines from the data set, then the rows of the old file byte for byte, or else
/// the data set's records in the generic layout. A rename that leaves the comment as it was copies the whole file byte
/// for byte instead, whatever it holds. The rows are copied a piece at a time, so memory stays small whatever the
/// file's length. The new file goes through the platform a piece at a time and takes the place of the old one only
/// once it is whole, so a kill leaves the old file or the new one. The data set changes once the new file is in place.
/// Any other rewrite of an old file that holds lines which neither way would write again, as one of rows in a layout of
/// another program's or one with header lines of the user's own does, fails and leaves the file as it is. So does every
/// rewrite of a file that another program puts in place, or writes over, while it runs.
class BTData::Rewrite {
public:
    /// Under `name`, in the data set's folder, with `comment`, or with the comment the file has when there is none. At
    /// the pace of the job that runs its steps: across frames none waits for the disk, in one call the last does.
    Rewrite(BTData& data, const std::string& name, std::optional<std::string> comment, PendingFile::Pace pace);

    /// Does a little more. False once it is done.
    bool step();
    /// Once it is done: whether the data set and its file are as asked, written or left as they were because they
    /// were already.
    bool succeeded() const { return _phase == Phase::Done; }
    /// Once it has failed: whether that was because the new file would have lost lines of the old one.
    bool wouldLoseLines() const { return _phase == Phase::Failed && _wouldLoseLines; }

private:
    enum class Phase { ReadingHead, Copying, Settling, Done, Failed };

    bool readHead();
    bool endOfHead();
    /// Leaves the old file as it is, since the new one would lose lines of it.
    bool keepLines();
    /// Whether the old file's name still names the file that was read, as it was read.
    bool isAsRead() const;
    /// Whether the line, above the rows, is one that the new file holds again, in its place: each kind of header line
    /// once.
    bool isRewritten(std::string_view line);
    bool copyRows();
    bool writeHead(bool forReadings);
    /// Goes on to copy the old file's bytes from `at` on.
    bool copyFrom(std::int64_t at);
    bool handOn(const std::string& piece);
    bool commitFile();
    /// Goes on while the file is on its way to its place.
    bool settled(FileState state);
    /// Puts the data set in line with what is now on disk: the new file, or the old one that was already as asked.
    bool applyToDataSet(bool written);
    bool fail();

    engine::Ptr<BTData> _data;
    std::string _name;
    std::string _target;
    bool _moves;
    bool _copying = false; ///< The new file is the old one's bytes, all of them.
    Phase _phase = Phase::ReadingHead;

    /// What the new file's header lines say. Fields of which the data set keeps only a head are taken whole from the
    /// old file's lines.
    datafile::Head _head;
    bool _replaced = false;       ///< The old file is not the one that the data set read.
    datafile::Stamp _read;        ///< Of the old file that is read; a default one when there is none.
    unsigned _fromFile = 0;       ///< The `Cut` fields that are yet to be read from the old file.
    bool _pastHead = false;       ///< Past the old file's first blank line.
    bool _ownFile = false;        ///< The old file is as the data set last wrote it in the generic layout.
    bool _lostLines = false;      ///< The old file holds a line above its rows that would not be written again.
    bool _extInfoLine = false;    ///< Above its rows, which a file of readings keeps for harmonics only.
    unsigned _headLinesSeen = 0;  ///< Of each kind of header line, a bit once one has been read.
    bool _wouldLoseLines = false; ///< And that is why the rewrite failed.
    std::unique_ptr<datafile::LineStream> _lines;
    bool _forReadings = false; ///< The old file holds rows of readings.
    std::int64_t _rowsAt = 0;  ///< Where its line of column titles begins.

    engine::OpenFile _rows; ///< The old file, from its column titles on.
    PendingFile _file;      ///< Knows the pace.
    std::int64_t _written = 0;
    std::int64_t _commentAt = 0; ///< Where the new file's comment line begins.
};

} // namespace btframework
