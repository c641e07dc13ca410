#include "host/app/Folders.h"

#include "engine/base/Files.h"
#include "engine/base/Settings.h"

#include <QDir>
#include <QStandardPaths>

namespace host {

Folders::Folders(const QString& dataDir) {
    if (dataDir.isEmpty()) {
        _documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        _state = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ampello";
        _config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/ampello";
    } else {
        _documents = QDir::cleanPath(QDir(dataDir).absolutePath());
        _state = _config = _documents + "/state";
    }
}

QString Folders::claim() {
    for (const QString& folder : {_documents + "/Ampello", _state, _config}) {
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
            return QString("The folder %1 cannot be created or written to.").arg(folder);
    }

    // A lock that is there already is read, to learn whether its copy still runs: a pipe there would hold the app up
    // before it had a window.
    const QString lock = _state + "/ampello.lock";
    if (!engine::Files::clearLockNames(lock.toStdString()))
        return QString("The folder %1 cannot be written to.").arg(_state);
    _lock.emplace(lock);
    _lock->setStaleLockTime(0); // A lock is stale when its process is gone, however old it is.
    if (!_lock->tryLock()) {
        return _lock->error() == QLockFile::LockFailedError
                   ? QString("Ampello is already running on %1; a second copy would empty its working database.")
                         .arg(_state)
                   : QString("The folder %1 cannot be written to.").arg(_state);
    }

    engine::Files::setWritablePath(_state.toStdString());
    engine::Settings::setFile(_config.toStdString() + "/settings.ini");
    return {};
}

} // namespace host
