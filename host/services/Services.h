#pragma once

#include "engine/base/Platform.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace host {

class FileWriter;

/// The desktop's side of `NativeInterface`: the documents folder, writing files, and handing things to other programs.
class Services {
public:
    explicit Services(const std::string& documentsFolder);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    /// Waits for what has been committed to reach its place. The files left uncommitted go unseen.
    ~Services();

    /// The app waits on its start-up screen until the platform is ready, as it is unless told otherwise.
    void setReady(bool isReady) { _isReady = isReady; }

    /// Lets the writer finish what it has been handed, and takes its answers, as the app's event loop would have
    /// taken them meanwhile. False when the deadline came first.
    bool awaitTheDisk(QDeadlineTimer deadline = QDeadlineTimer::Forever);

private:
    using FileState = engine::platform::FileState;
    using OlderFile = engine::platform::OlderFile;

    struct FileInPieces;

    int beginFile(const std::string& path, OlderFile older);
    /// The record of a file that takes pieces, or null. One that has failed is spent on the way.
    FileInPieces* openFile(int handle);
    bool appendToFile(int handle, const std::string& piece);
    /// Whether so much of the file waits for the writer that no more pieces should come for now.
    bool isFileBehind(int handle);
    bool commitFile(int handle);
    FileState settleFile(int handle);
    void abandonFile(int handle);
    void discardFile(const std::string& path);
    /// Puts a change of the folder that holds the file on the disk, on the writer's thread.
    void syncFolderOf(const std::string& path);
    /// Has the writer do the work in its turn, on its thread. The work gets nothing of the app's.
    void hand(std::function<void(FileWriter&)> work);
    /// Takes the writer's word that a file has come to its end.
    void hear(int handle, FileState state, const QString& error);

    /// The app's record of a file that the writer has.
    struct FileInPieces {
        QString name;
        FileState state = FileState::Open; ///< Settling from the commit until the writer tells its end.
        std::int64_t unwritten = 0;        ///< Bytes handed over that the writer has not yet said it wrote.
    };

    engine::platform::Class _methods{"app/ampello/NativeInterface"};
    bool _isReady = true;
    std::map<int, FileInPieces> _pendingFiles;
    int _lastHandle = 0;
    /// The writer's thread, for the calls that wait for the disk and touch nothing of the app.
    QThread _disk;
    FileWriter* _writer;
    bool _writerIsBusy = false; ///< Whether it has been handed work since it was last awaited.
    /// Where the writer's answers arrive, on the app's thread.
    QObject _desk;
};

} // namespace host
