#include "host/services/Services.h"

#include "engine/base/Log.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <liburing.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

/// Of a file that is written in pieces, so much may be on its way to the disk while the next is written.
constexpr std::int64_t MOST_IN_FLIGHT = 1 << 20;
const std::int64_t PAGE = sysconf(_SC_PAGESIZE);

QString fileName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

void logUnwritten(const QSaveFile& file) {
    engine::logError("%s could not be written: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
}

void writeToFile(const std::string& text, const std::string& path) {
    QSaveFile file(fileName(path));
    // commit() overlooks a failure of its own last flush, which is where a full disk shows for a small file.
    if (file.open(QIODevice::WriteOnly) && file.write(text.data(), text.size()) == std::ssize(text) && file.flush() &&
        file.commit())
        return;
    logUnwritten(file);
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

/// What `settleFile` gives, in the app's words.
enum Settling { SETTLING_FAILED, SETTLING, SETTLED };

/// A queue of requests to the kernel that are answered later, for a file's flush to the disk that no frame can wait
/// for.
class DiskQueue {
public:
    static std::unique_ptr<DiskQueue> create() {
        auto queue = std::make_unique<DiskQueue>();
        if (const int error = io_uring_queue_init(8, &queue->_ring, 0); error < 0) {
            engine::log("files: the kernel takes no queued requests (%s), so a long save waits for the disk at its end",
                        std::strerror(-error));
            return nullptr;
        }
        queue->_isOpen = true;
        return queue;
    }
    DiskQueue() = default;
    DiskQueue(const DiskQueue&) = delete;
    DiskQueue& operator=(const DiskQueue&) = delete;
    ~DiskQueue() {
        if (_isOpen)
            io_uring_queue_exit(&_ring);
    }

    /// Asks for the file's data to be made safe. False when the request could not be made.
    bool flush(int descriptor, int tag) {
        io_uring_sqe* request = io_uring_get_sqe(&_ring);
        if (!request)
            return false;
        io_uring_prep_fsync(request, descriptor, IORING_FSYNC_DATASYNC);
        io_uring_sqe_set_data64(request, static_cast<std::uint64_t>(tag));
        return io_uring_submit(&_ring) == 1;
    }

    /// Hands each answer that has come, with its tag and its result, 0 or an error number.
    void takeAnswers(const std::function<void(int tag, int result)>& hear) {
        io_uring_cqe* answer = nullptr;
        while (io_uring_peek_cqe(&_ring, &answer) == 0) {
            const auto tag = static_cast<int>(io_uring_cqe_get_data64(answer));
            const int result = answer->res;
            io_uring_cqe_seen(&_ring, answer);
            hear(tag, result);
        }
    }

private:
    io_uring _ring{};
    bool _isOpen = false;
};

Services::~Services() = default;

// A file in pieces is a QSaveFile kept open: on Linux it writes an unnamed file, which only the commit links into
// place.

int Services::beginFile(const std::string& path) {
    auto file = std::make_unique<QSaveFile>(fileName(path));
    if (!file->open(QIODevice::WriteOnly)) {
        logUnwritten(*file);
        return 0;
    }
    _pendingFiles[++_lastHandle] = {std::move(file)};
    return _lastHandle;
}

bool Services::appendToFile(int handle, const std::string& piece) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end())
        return false;
    FileInPieces& pending = found->second;
    // Each piece is flushed, so that a full disk shows at the piece that meets it.
    QSaveFile& file = *pending.file;
    if (file.write(piece.data(), piece.size()) != std::ssize(piece) || !file.flush()) {
        logUnwritten(file);
        _pendingFiles.erase(found);
        return false;
    }
    // The commit waits until the whole file is on the disk, which for a big file would hold up a frame. So each piece
    // is sent on its way at once, and what was sent long enough before is waited for: the commit finds little left to
    // do.
    // Whole pages only, since the next piece would wait for a page that is being written. A length of 0 would mean all.
    if (const std::int64_t wholePages = file.pos() / PAGE * PAGE; wholePages > pending.sent) {
        sync_file_range(file.handle(), pending.sent, wholePages - pending.sent, SYNC_FILE_RANGE_WRITE);
        pending.sent = wholePages;
    }
    if (const std::int64_t settling = pending.sent - MOST_IN_FLIGHT; settling > pending.settled) {
        sync_file_range(file.handle(), pending.settled, settling - pending.settled,
                        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        pending.settled = settling;
    }
    return true;
}

int Services::settleFile(int handle) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end())
        return SETTLING_FAILED;
    FileInPieces& pending = found->second;
    if (pending.settling < 0) {
        if (!pending.file->flush()) {
            logUnwritten(*pending.file);
            _pendingFiles.erase(found);
            return SETTLING_FAILED;
        }
        const bool asked = _disk && _disk->flush(pending.file->handle(), handle);
        // Without the queue, the commit waits.
        pending.settling = asked ? SETTLING : SETTLED;
        return pending.settling;
    }
    hearTheDisk();
    const auto still = _pendingFiles.find(handle);
    return still == _pendingFiles.end() ? SETTLING_FAILED : still->second.settling;
}

void Services::hearTheDisk() {
    if (!_disk)
        return;
    _disk->takeAnswers([this](int tag, int result) {
        const auto found = _pendingFiles.find(tag);
        if (found == _pendingFiles.end()) // abandoned meanwhile
            return;
        if (result == 0) {
            found->second.settling = SETTLED;
            return;
        }
        engine::logError("%s could not be written: %s", qPrintable(found->second.file->fileName()),
                         std::strerror(-result));
        _pendingFiles.erase(found);
    });
}

bool Services::commitFile(int handle) {
    const auto found = _pendingFiles.find(handle);
    if (found == _pendingFiles.end())
        return false;
    const std::unique_ptr<QSaveFile> file = std::move(found->second.file);
    _pendingFiles.erase(found);
    if (file->flush() && file->commit())
        return true;
    logUnwritten(*file);
    return false;
}

void Services::abandonFile(int handle) {
    _pendingFiles.erase(handle);
}

Services::Services(const std::string& documentsFolder) : _disk(DiskQueue::create()) {
    _methods.define("isReady", [] { return true; });
    _methods.define("getDocumentDirectory", [documentsFolder] { return documentsFolder; });
    _methods.define("writeToFile", writeToFile);
    _methods.define("beginFile", [this](const std::string& path) { return beginFile(path); });
    _methods.define("appendToFile",
                    [this](int handle, const std::string& piece) { return appendToFile(handle, piece); });
    _methods.define("settleFile", [this](int handle) { return settleFile(handle); });
    _methods.define("commitFile", [this](int handle) { return commitFile(handle); });
    _methods.define("abandonFile", [this](int handle) { abandonFile(handle); });
    _methods.define("syncFile", [](const std::string&) {}); // The desktop watches its folders by itself.
    _methods.define("getTimestamp", getTimestamp);
    _methods.define("sjis2utf8", sjis2utf8);
    _methods.define("openMapApp", openMapApp);
    _methods.define("openOtherApps", openOtherApps);
    _methods.define("openExcel", openExcel);
    _methods.define("canExcel", [] { return hasHandler("text/csv"); });
}

} // namespace host
