#pragma once

#include "engine/base/Platform.h"

#include <string>

namespace btframework {

using engine::platform::FileState;
using engine::platform::OlderFile;

/// A file that is written through the platform a piece at a time. It takes the place of any older file of its name only
/// once it is committed and on the disk; dropped before its commit, or after a failure, it leaves the older one as it
/// was. One that is to keep an older file fails at its commit where there is one by then. The platform writes it away
/// from the app's thread, so nothing waits for the disk but `await`.
///
///     begin, then append for each piece while it is ready for more; commitAndSettle; then, across frames, settle in
///     each step while it gives Settling.
class PendingFile {
public:
    /// How the job that writes the file meets the disk.
    enum class Pace {
        /// A job of steps across frames: no piece is handed on while the writer is behind, and once the file is
        /// committed each step asks where it stands, so that no frame waits for the disk.
        AcrossFrames,
        /// A job run to its end in one call: every piece is handed on at once, and the commit waits for the disk.
        InOneCall,
    };

    explicit PendingFile(Pace pace) : _pace(pace) {}
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() { abandon(); }

    /// False when no file can be made there.
    [[nodiscard]] bool begin(const std::string& path, OlderFile older = OlderFile::Replaced);
    /// Hands the piece on. False after any failure that has been told, and after the commit; a piece that cannot be
    /// written shows later, in what `settle` gives.
    [[nodiscard]] bool append(const std::string& piece);
    /// Whether the pieces handed on so far wait to be written: a long file is read faster than a disk may write it, and
    /// what waits is held in memory.
    [[nodiscard]] bool isBehind() const;
    /// Whether the next piece had better be handed on now: across frames only while the writer is not behind, so that
    /// it comes in a later step instead; in one call always.
    [[nodiscard]] bool isReadyForMore() const { return _pace == Pace::InOneCall || !isBehind(); }
    /// Hands the file on to be put in place once it is on the disk, without waiting for either. False after any failure
    /// that has been told. No piece may follow.
    [[nodiscard]] bool commit();
    /// Commits, and gives where the file then stands at the job's pace: in one call it waits, and gives Settled or
    /// Failed; across frames it gives Settling, and the steps that follow ask `settle`. Failed when the commit fails.
    [[nodiscard]] FileState commitAndSettle();
    /// Where the file stands, as far as the platform has told: Open until the commit, then Settling while it is on its
    /// way, and at last Settled or Failed.
    [[nodiscard]] FileState settle();
    /// The same once it is no longer on its way. It waits for the disk, as only a call that does all at once may.
    [[nodiscard]] FileState await();
    /// Drops the file, unless it has settled. One that has been committed goes on to its place unheard, and `settle`
    /// gives Failed, as for one that was dropped.
    void abandon();

private:
    /// Spends the handle once the file has come to its end.
    FileState learn(FileState state);

    Pace _pace;
    int _handle = 0;                      ///< 0 once the platform has let the file go, or before it had it.
    FileState _state = FileState::Failed; ///< What the platform last told.
};

} // namespace btframework
