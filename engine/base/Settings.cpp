#include "engine/base/Settings.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace engine {
namespace {

/// Qt keeps what it has read of a settings file, under the file's name, for as long as the process lasts, and reads
/// the file again only when its size or its time of modification to the millisecond differ. An edit that keeps both,
/// or a file of the same size and time renamed into place, would go unseen, and the next write would undo it. So Qt
/// reads and writes a copy of the file's bytes, under a name that is never used twice, and the store itself tells
/// when the file is another.
class Copy {
public:
    explicit Copy(const std::string& bytes) : _name(nextName()) {
        QFile file(_name);
        _isWhole = file.open(QIODevice::WriteOnly) &&
                   file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
        file.close();
        _settings = std::make_unique<QSettings>(_name, QSettings::IniFormat);
    }
    ~Copy() { QFile::remove(_name); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    /// False when the disk had no room for the copy, which then holds less than the file.
    bool isWhole() const { return _isWhole; }
    QSettings& settings() { return *_settings; }
    std::optional<std::string> bytes() const { return Files::read(_name.toStdString()); }

private:
    static QString nextName() {
        static const QTemporaryDir folder;
        static int copies = 0;
        return folder.filePath(QString::number(++copies) + ".ini");
    }

    QString _name;
    bool _isWhole = false;
    std::unique_ptr<QSettings> _settings;
};

/// The settings as they were read, together with the state of the file that they were read from. Qt may look at its
/// copy again at any time, so the copy lasts as long as they are kept.
struct Store {
    std::string file;
    std::unique_ptr<Copy> settings;
    FileStamp stamp;
};

Store store;

/// The settings as they are on disk. The file is read again only when it has changed since it was last read or
/// written, so that a page may read its settings in every frame, and an edit by hand is taken up.
QSettings& current() {
    const FileStamp now = Files::stampOf(store.file);
    if (store.settings && now == store.stamp)
        return store.settings->settings();
    auto copy = std::make_unique<Copy>(Files::read(store.file).value_or(""));
    // Without room for a copy, what was read before stays, and the next read tries again.
    if (copy->isWhole() || !store.settings) {
        store.settings = std::move(copy);
        store.stamp = now;
    }
    return store.settings->settings();
}

/// Writes the file anew with the value, and renames it over the old one, so that a kill leaves one or the other.
bool write(const std::string& key, const std::string& value) {
    const QString name = QString::fromStdString(store.file);
    // Taken as Qt takes it for a write of its own, so that two processes take their turns with the file.
    const QString lockName = name + ".lock";
    if (!Files::clearLockNames(lockName.toStdString()))
        return false;
    QLockFile lock(lockName);
    if (!lock.lock())
        return false;
    const std::optional<std::string> bytes = Files::read(store.file);
    if (!bytes && Files::stampOf(store.file).size >= 0) // A file that cannot be read is not written over.
        return false;
    auto copy = std::make_unique<Copy>(bytes.value_or(""));
    if (!copy->isWhole())
        return false;
    copy->settings().setValue(QString::fromStdString(key), QString::fromStdString(value));
    copy->settings().sync();
    const std::optional<std::string> written = copy->bytes();
    if (copy->settings().status() != QSettings::NoError || !written)
        return false;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(written->data(), qint64(written->size())) != qint64(written->size()) || !file.flush() ||
        !file.commit())
        return false;
    // Read again next time, since another program may have changed the file since this write.
    store.settings = std::move(copy);
    store.stamp = {};
    return true;
}

} // namespace

void Settings::setFile(const std::string& path) {
    store.settings.reset();
    store.file = path;
}

std::string Settings::getString(const std::string& key) {
    // A value with commas that was written by hand, without quotes, reads as a list.
    return current().value(QString::fromStdString(key)).toStringList().join(',').toStdString();
}

bool Settings::setString(const std::string& key, const std::string& value) {
    if (write(key, value))
        return true;
    // The store still holds what it last read, which is what is on disk.
    logError("the setting %s could not be saved in %s", key.c_str(), store.file.c_str());
    return false;
}

} // namespace engine
