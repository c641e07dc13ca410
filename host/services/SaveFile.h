#pragma once

#include "engine/base/Files.h"
#include "engine/base/Platform.h"

#include <QString>

#include <cstddef>
#include <string>

namespace host {

/// A file that is written apart from its name, and takes the name only once it is whole and on the disk, so that a kill
/// or a full disk leaves the older file as it was, or none. Meanwhile it has no name, where the file system allows;
/// elsewhere its name is in the sub-folder `UNFINISHED` of its folder, which no listing of data sets looks into, so
/// that an unfinished file is never taken for a finished one, nor a user's file for an unfinished one. The name that it
/// takes is the one given: a link of that name is replaced, never followed.
class SaveFile {
public:
    static constexpr const char* UNFINISHED = ".unfinished";

    explicit SaveFile(std::string path);
    /// A file that has not taken its name is dropped.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open();
    /// Every byte, or false.
    bool write(const char* bytes, std::size_t size);
    /// Puts the file on the disk, and then at its name: in the place of the file that had the name when it was opened,
    /// unless another one has been written there or put in its place since, or only where the name is free.
    bool commit(engine::platform::OlderFile older);

    const std::string& path() const { return _path; }
    /// Why the last step failed.
    QString errorString() const;

private:
    std::string unfinishedFolder() const;
    /// A free name in the sub-folder, for the file that is not done; empty, with the error kept, when there is none.
    std::string unfinishedName();
    bool openNamed();
    bool placeNamed(engine::platform::OlderFile older);
    /// Keeps the error of the call that has just failed, and gives false.
    bool fail();
    bool hadOlder() const { return _older.size >= 0; }

    std::string _path;
    std::string _folder;     ///< With a trailing slash.
    std::string _unfinished; ///< The name of the file while it is not done, if it has one.
    int _descriptor = -1;
    int _error = 0;
    bool _usedFolder = false; ///< Whether the sub-folder was made or used for this file.
    /// Of the entry that had the name when the save began, a link or a file.
    engine::FileStamp _older;
    bool _olderChanged = false; ///< Why the commit failed.
};

} // namespace host
