#pragma once

#include "engine/base/Platform.h"
#include "host/services/SaveFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

namespace host {

/// Writes files in pieces on a thread of its own, for what the disk makes wait: a piece that meets a full page cache,
/// the flush before a file is put in place, and the last close of a long file that has been deleted. It keeps to its
/// own files and to what it is handed, and tells how they end through its signals, which reach the app's thread as
/// queued calls.
class FileWriter : public QObject {
    Q_OBJECT

public:
    FileWriter();
    ~FileWriter() override;

    /// Takes a file that has been opened for writing, as its own from now on.
    void take(int handle, std::unique_ptr<SaveFile> file, engine::platform::OlderFile older);
    void write(int handle, const QByteArray& piece);
    /// Puts the file on the disk, and then in place of the one at its name.
    void commit(int handle);
    /// Drops the file and whatever has been written of it.
    void drop(int handle);
    /// Closes a file that has lost its name, so that the system drops it, which takes a while for a long one.
    static void discard(int descriptor);

signals:
    void failed(int handle, const QString& error);
    /// A piece is written, and its bytes no longer wait in memory.
    void wrote(int handle, qint64 bytes);
    void settled(int handle);

private:
    struct File {
        std::unique_ptr<SaveFile> file;
        engine::platform::OlderFile older;
    };

    /// Drops the file and tells why.
    void fail(int handle);

    std::map<int, File> _files;
};

} // namespace host
