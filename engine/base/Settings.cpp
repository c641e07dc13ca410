#include "engine/base/Settings.h"

#include "engine/base/Log.h"

#include <QSettings>

namespace engine {
namespace {

std::string settingsFile;

QSettings openStore() {
    return {QString::fromStdString(settingsFile), QSettings::IniFormat};
}

} // namespace

void Settings::setFile(const std::string& path) {
    settingsFile = path;
}

std::string Settings::getString(const std::string& key) {
    // A value with commas that was written by hand, without quotes, reads as a list.
    return openStore().value(QString::fromStdString(key)).toStringList().join(',').toStdString();
}

bool Settings::setString(const std::string& key, const std::string& value) {
    QSettings store = openStore();
    const QString name = QString::fromStdString(key);
    const QVariant before = store.value(name);
    store.setValue(name, QString::fromStdString(value));
    store.sync();
    if (store.status() == QSettings::NoError)
        return true;

    // Qt keeps a value that it could not write, and would read it back and write it with the next setting.
    if (before.isValid())
        store.setValue(name, before);
    else
        store.remove(name);
    logError("the setting %s could not be saved in %s", key.c_str(), settingsFile.c_str());
    return false;
}

} // namespace engine
