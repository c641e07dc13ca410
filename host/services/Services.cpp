#include "host/services/Services.h"

#include "engine/base/Log.h"
#include "host/services/FileWriter.h"
#include "host/services/SaveFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSemaphore>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

QString fileName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

void logUnwritten(const QString& name, const QString& error) {
    engine::logError("%s could not be written: %s", qPrintable(name), qPrintable(error));
}

void writeToFile(const std::string& text, const std::string& path) {
    SaveFile file(path);
    if (file.open() && file.write(text.data(), text.size()) && file.commit(engine::platform::OlderFile::Replaced))
        return;
    logUnwritten(fileName(path), file.errorString());
    engine::platform::fail();
}

std::string getTimestamp(const std::string& path) {
    struct stat status {};
    std::tm local{};
    char text[64] = "";
    if (stat(path.c_str(), &status) == 0 && localtime_r(&status.st_mtime, &local))
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

std::string sjis2utf8(engine::platform::Bytes& bytes) {
    QStringDecoder decoder("Shift_JIS");
    return QString(decoder(QByteArrayView(bytes.data(), bytes.size()))).toStdString();
}

/// Whether an installed program has declared that it opens this MIME type.
bool hasHandler(const QByteArray& mimeType) {
    for (const QString& path : QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, "mimeinfo.cache")) {
        QFile cache(path);
        if (cache.open(QIODevice::ReadOnly) && cache.readAll().contains('\n' + mimeType + '='))
            return true;
    }
    return false;
}

bool openMapApp(const std::string& location) {
    // The location comes out of a data file, so nothing but two numbers may get into the link.
    static const QRegularExpression TWO_NUMBERS(R"(^\s*\+?(-?[0-9.]+)\s*,\s*\+?(-?[0-9.]+)\s*$)");
    const QRegularExpressionMatch numbers = TWO_NUMBERS.match(QString::fromStdString(location));
    const QString link =
        hasHandler("x-scheme-handler/geo") ? "geo:%1,%2" : "https://www.openstreetmap.org/?mlat=%1&mlon=%2&zoom=17";
    return numbers.hasMatch() && QDesktopServices::openUrl(link.arg(numbers.captured(1), numbers.captured(2)));
}

void openOrComplain(const QFileInfo& file, const QString& target, const std::string& title, const std::string& error) {
    if (file.isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(target)))
        return;
    // The box blocks the window, so it must open over it and stay in front.
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(error),
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void openExcel(const std::string& path, const std::string& title, const std::string& error) {
    const QFileInfo file(fileName(path));
    openOrComplain(file, file.absoluteFilePath(), title, error);
}

/// A desktop has no share sheet. Its file manager is where a file is sent, dragged or opened with another program.
void openOtherApps(const std::string& path, const std::string& title, const std::string& error) {
    const QFileInfo file(fileName(path));
    openOrComplain(file, file.absolutePath(), title, error);
}

} // namespace

// A file in pieces is written by the writer, on its own thread, so that no frame waits for the disk. The app's thread
// opens it, which is quick, and hands it over with every piece; the writer's answers come back as queued calls.

int Services::beginFile(const std::string& path, OlderFile older) {
    auto file = std::make_unique<SaveFile>(path);
    if (!file->open()) {
        logUnwritten(fileName(path), file->errorString());
        return 0;
    }
    const int handle = ++_lastHandle;
    _pendingFiles[handle] = {fileName(path)};
    // The work is copied on its way, and a file is not, so it goes as a plain pointer.
    hand([handle, file = file.release(), older](FileWriter& writer) {
        writer.take(handle, std::unique_ptr<SaveFile>(file), older);
    });
    return handle;
}

Services::FileInPieces* Services::openFile(int handle) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end())
        return nullptr;
    if (found->second.state == FileState::Failed) {
        _pendingFiles.erase(found); // The handle is spent.
        return nullptr;
    }
    return found->second.state == FileState::Open ? &found->second : nullptr;
}

bool Services::appendToFile(int handle, const std::string& piece) {
    FileInPieces* file = openFile(handle);
    if (!file)
        return false;
    // The writer gets a copy, which is its own.
    file->unwritten += std::int64_t(piece.size());
    hand([handle, bytes = QByteArray(piece.data(), qsizetype(piece.size()))](FileWriter& writer) {
        writer.write(handle, bytes);
    });
    return true;
}

bool Services::isFileBehind(int handle) {
    // A few pieces' worth, so that the writer always has the next, yet memory stays small against a slow disk.
    constexpr std::int64_t MOST_UNWRITTEN = std::int64_t{4} << 20;
    const FileInPieces* file = openFile(handle);
    return file && file->unwritten > MOST_UNWRITTEN;
}

bool Services::commitFile(int handle) {
    FileInPieces* file = openFile(handle);
    if (!file)
        return false;
    file->state = FileState::Settling;
    hand([handle](FileWriter& writer) { writer.commit(handle); });
    return true;
}

engine::platform::FileState Services::settleFile(int handle) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end())
        return FileState::Failed;
    const FileState state = found->second.state;
    if (state == FileState::Failed || state == FileState::Settled)
        _pendingFiles.erase(found); // The handle is spent.
    return state;
}

void Services::abandonFile(int handle) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end())
        return;
    // One that has been committed goes on to its place.
    if (found->second.state == FileState::Open)
        hand([handle](FileWriter& writer) { writer.drop(handle); });
    _pendingFiles.erase(found);
}

void Services::discardFile(const std::string& path) {
    // The system drops a file's pages only once nothing holds it, so while the writer holds it, the path is free at
    // once, and a new file there has nothing to do with this one. Anything else at the name is taken away as an entry
    // and never opened: a pipe would wait for a writer, and what a link points to is not ours.
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 && errno == ENOENT)
        return;
    constexpr int NOT_OPENED = -1;
    const bool isFile = S_ISREG(entry.st_mode);
    // Should a pipe or a link have taken the file's place since, it waits for nothing and is not followed.
    const int descriptor = isFile ? ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : NOT_OPENED;
    if (isFile && descriptor < 0 && errno == ENOENT)
        return;
    if ((isFile && descriptor < 0) || ::unlink(path.c_str()) != 0) {
        engine::logError("%s could not be deleted: %s", path.c_str(), std::strerror(errno));
        if (descriptor >= 0)
            ::close(descriptor);
        engine::platform::fail();
        return;
    }
    if (descriptor >= 0)
        hand([descriptor](FileWriter&) { FileWriter::discard(descriptor); });
}

void Services::syncFolderOf(const std::string& path) {
    // The desktop watches its folders by itself. What is left is to put the name's removal on the disk, which waits for
    // the disk, and a removal that a power cut undoes is only a file back again: nothing needs to hear of it.
    hand([path](FileWriter&) { SaveFile::flushFolderOf(path); });
}

void Services::hear(int handle, FileState state, const QString& error) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end()) // abandoned meanwhile
        return;
    if (state == FileState::Failed)
        logUnwritten(found->second.name, error);
    found->second.state = state;
}

void Services::hand(std::function<void(FileWriter&)> work) {
    _writerIsBusy = true;
    QMetaObject::invokeMethod(
        _writer, [writer = _writer, work = std::move(work)] { work(*writer); }, Qt::QueuedConnection);
}

bool Services::awaitTheDisk(QDeadlineTimer deadline) {
    if (!std::exchange(_writerIsBusy, false))
        return true;
    // The writer takes its work in turn, so once it reaches this mark it has done all that came before, and its
    // answers wait in the queue.
    const auto reached = std::make_shared<QSemaphore>();
    hand([reached](FileWriter&) { reached->release(); });
    _writerIsBusy = false;
    const qint64 left = deadline.remainingTime();
    if (!reached->tryAcquire(1, left < 0 ? -1 : int(std::min<qint64>(left, INT_MAX)))) {
        _writerIsBusy = true;
        return false;
    }
    QCoreApplication::sendPostedEvents(&_desk, QEvent::MetaCall);
    return true;
}

Services::~Services() {
    // The writer's thread ends once it has done what it was handed, and the writer with it.
    hand([thread = &_disk](FileWriter&) { thread->quit(); });
    _disk.wait();
}

Services::Services(const std::string& documentsFolder) : _writer(new FileWriter) {
    _disk.setObjectName("files");
    _writer->moveToThread(&_disk);
    QObject::connect(&_disk, &QThread::finished, _writer, &QObject::deleteLater);
    QObject::connect(
        _writer, &FileWriter::failed, &_desk,
        [this](int handle, const QString& error) { hear(handle, FileState::Failed, error); }, Qt::QueuedConnection);
    QObject::connect(
        _writer, &FileWriter::wrote, &_desk,
        [this](int handle, qint64 bytes) {
            if (const auto found = _pendingFiles.find(handle); found != _pendingFiles.end())
                found->second.unwritten -= bytes;
        },
        Qt::QueuedConnection);
    QObject::connect(
        _writer, &FileWriter::settled, &_desk, [this](int handle) { hear(handle, FileState::Settled, {}); },
        Qt::QueuedConnection);
    _disk.start();
    // The thread reads the environment as it starts, and a change of it meanwhile could pull it away underneath.
    hand([](FileWriter&) {});
    awaitTheDisk();

    _methods.define("isReady", [this] { return _isReady; });
    _methods.define("getDocumentDirectory", [documentsFolder] { return documentsFolder; });
    _methods.define("writeToFile", writeToFile);
    _methods.define("beginFile", [this](const std::string& path, OlderFile older) { return beginFile(path, older); });
    _methods.define("appendToFile",
                    [this](int handle, const std::string& piece) { return appendToFile(handle, piece); });
    _methods.define("isFileBehind", [this](int handle) { return isFileBehind(handle); });
    _methods.define("commitFile", [this](int handle) { return commitFile(handle); });
    _methods.define("settleFile", [this](int handle) { return settleFile(handle); });
    _methods.define("awaitFile", [this](int handle) {
        awaitTheDisk();
        return settleFile(handle);
    });
    _methods.define("abandonFile", [this](int handle) { abandonFile(handle); });
    _methods.define("discardFile", [this](const std::string& path) { discardFile(path); });
    _methods.define("syncFile", [this](const std::string& path) { syncFolderOf(path); });
    _methods.define("getTimestamp", getTimestamp);
    _methods.define("sjis2utf8", sjis2utf8);
    _methods.define("openMapApp", openMapApp);
    _methods.define("openOtherApps", openOtherApps);
    _methods.define("openExcel", openExcel);
    _methods.define("canExcel", [] { return hasHandler("text/csv"); });
}

} // namespace host
