#pragma once

#include "engine/base/Files.h"
#include "engine/base/Platform.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace host {

/// A file that is written apart from its name, and takes the name only once it is whole and on the disk, so that a kill
/// or a full disk leaves the older file as it was, or none. Meanwhile it has no name, where the file system allows;
/// elsewhere its name is in the sub-folder `UNFINISHED` of its folder, which no listing of data sets looks into, so
/// that an unfinished file is never taken for a finished one, nor a user's file for an unfinished one. Where something
/// that is no folder has the sub-folder's name, such as a user's file, it stays as it is, and the save makes a folder
/// of its own beside it. The name that it takes is the one given: a link of that name is replaced, never followed.
class SaveFile {
public:
    static constexpr const char* UNFINISHED = ".unfinished";
    /// Names, and folders for them, that a save tries before it gives up. A name is taken, or the sub-folder goes, only
    /// where another program or another save comes between two calls, so a few tries are plenty, and a name that can
    /// never be had ends the save rather than holding it up.
    static constexpr int TRIES = 8;

    explicit SaveFile(std::string path);
    /// A file that has not taken its name is dropped.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open();
    /// Every byte, or false.
    bool write(const char* bytes, std::size_t size);
    /// Puts the file on the disk, and then at its name, and that name on the disk: in the place of the file that had
    /// the name when it was opened, unless another one has been written there or put in its place since, or only where
    /// the name is free. A name that was free when the file was opened is taken only while it still is.
    bool commit(engine::platform::OlderFile older);

    /// Puts the entries of the folder that holds the path on the disk, so that a name given or removed there outlives a
    /// power cut. False only when the disk says that it failed: a file system that keeps no such order, or a folder
    /// that cannot be opened, leaves nothing more to be done.
    static bool flushFolderOf(const std::string& path);

    const std::string& path() const { return _path; }
    /// Why the last step failed.
    QString errorString() const;

private:
    /// A free name in a sub-folder, for the file that is not done; empty, with the error kept, when there is none.
    std::string unfinishedName();
    /// The shared sub-folder, made where it is missing, or else one of this save's own.
    bool findUnfinishedFolder();
    /// Gives the file a free name in a sub-folder through `make`, which makes it there, or fails as the system tells
    /// why, a few times at most.
    bool takeUnfinishedName(const std::function<bool(const std::string& name)>& make);
    bool openNamed();
    /// Gives the unnamed file its name.
    bool placeUnnamed(bool replaces);
    /// Gives the file in the sub-folder its name.
    bool placeNamed(bool replaces);
    /// Keeps the error of the call that has just failed, and gives false.
    bool fail();
    bool hadOlder() const { return _older.size >= 0; }

    std::string _path;
    std::string _folder;     ///< With a trailing slash.
    std::string _unfinished; ///< The name of the file while it is not done, if it has one.
    int _descriptor = -1;
    int _error = 0;
    /// The sub-folder that this file has used, with a trailing slash; empty while it has used none.
    std::string _unfinishedFolder;
    bool _ownFolder = false; ///< That sub-folder is this save's alone.
    /// Of the entry that had the name when the save began, a link or a file.
    engine::FileStamp _older;
    bool _olderChanged = false; ///< Why the commit failed.
};

} // namespace host
