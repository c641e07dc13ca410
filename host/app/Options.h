#pragma once

#include <QSize>
#include <QStringList>

namespace host {

/// What the command line asks for.
struct Options {
    /// Takes the program's name first, as the system passes it.
    static Options parse(const QStringList& arguments);
    static const char* usage();

    /// One line that says what is wrong with the command line; empty when nothing is.
    QString error;
    bool help = false;
    bool version = false;
    bool demo = false;
    bool verbose = false;
    /// Invalid unless it was given.
    QSize size;
    QString dataDir;
};

} // namespace host
