#include "engine/base/Settings.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <QSettings>

#include <memory>

namespace engine {
namespace {

/// The file, read once and kept, together with the state of the file that it was read from.
struct Store {
    std::string file;
    std::unique_ptr<QSettings> settings;
    FileStamp stamp;
};

Store store;

/// The settings as they are on disk. The file is read again only when it has changed since it was last read or
/// written, so that a page may read its settings in every frame, and an edit by hand is taken up.
QSettings& current() {
    const FileStamp now = Files::stampOf(store.file);
    if (store.settings && now == store.stamp)
        return *store.settings;
    if (store.settings)
        store.settings->sync();
    else
        store.settings = std::make_unique<QSettings>(QString::fromStdString(store.file), QSettings::IniFormat);
    store.stamp = now;
    return *store.settings;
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
    // Qt's status keeps the first failure, even one of an earlier write: a fresh store tells this write's own.
    if (current().status() != QSettings::NoError)
        store.settings.reset();
    QSettings& settings = current();
    const QString name = QString::fromStdString(key);
    const QVariant before = settings.value(name);
    // Qt writes the whole file anew and renames it over the old one, so a kill leaves one or the other.
    settings.setValue(name, QString::fromStdString(value));
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        // Qt knows the file it wrote; whatever else changed it since is for the next read to see.
        store.stamp = {};
        return true;
    }

    // Qt keeps a value that it could not write, and would read it back and write it with the next setting.
    if (before.isValid())
        settings.setValue(name, before);
    else
        settings.remove(name);
    logError("the setting %s could not be saved in %s", key.c_str(), store.file.c_str());
    return false;
}

} // namespace engine
