#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// A D-Bus daemon of the test's own, which this process takes for the system bus.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    QString address() const { return "unix:path=" + _folder.filePath("bus"); }

private:
    QTemporaryDir _folder;
    QProcess _daemon;
};
