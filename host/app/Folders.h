#pragma once

#include <QLockFile>
#include <QString>

#include <optional>

namespace host {

/// Where the app keeps its files, and its sole claim to them.
class Folders {
public:
    /// The user's XDG folders, or else everything under `dataDir`.
    explicit Folders(const QString& dataDir);

    /// Creates the folders, locks them against a second copy of the app, and points the engine at them.
    /// Gives one line that says what went wrong; empty when nothing did.
    QString claim();

    std::string documents() const { return _documents.toStdString(); }

private:
    QString _documents;
    QString _state;
    QString _config;
    std::optional<QLockFile> _lock;
};

} // namespace host
