/*
 * Forwards the app's requests about files, places, rotation and other apps to one platform class
 * through `engine::platform::call`. No state is kept here: a file in the making is known only by
 * the handle from `beginFile`, which the later calls pass back. Where a call for a value yields
 * none, a fallback takes its place: false, 0, an empty text or `FileState::Failed`.
 */
#include "core/bridge/NativeInterface.h"

#include "core/text/LocalizedString.h"
#include "core/text/StringUtils.h"
#include "engine/base/Format.h"
#include "engine/base/Platform.h"

#include <algorithm>

namespace btframework {
namespace {

using engine::platform::call;

constexpr std::string_view CLASS = "app/ampello/NativeInterface";

} // namespace

bool NativeInterface::isReady() {
    return call<bool>(CLASS, "isReady").value_or(false);
}

std::string NativeInterface::getDocumentDirectory() {
    return call<std::string>(CLASS, "getDocumentDirectory").value_or("");
}

bool NativeInterface::writeToFile(const std::string& text, const std::string& path) {
    // Without a result type `call` itself answers with a bool, so there is no fallback to give.
    return call(CLASS, "writeToFile", text, path);
}

int NativeInterface::beginFile(const std::string& path, OlderFile older) {
    return call<int>(CLASS, "beginFile", path, older).value_or(0);
}

bool NativeInterface::appendToFile(int handle, const std::string& piece) {
    return call<bool>(CLASS, "appendToFile", handle, piece).value_or(false);
}

bool NativeInterface::isFileBehind(int handle) {
    // A missing answer counts as not behind, so a job that waits for the writer to catch up is not
    // held back by it.
    return call<bool>(CLASS, "isFileBehind", handle).value_or(false);
}

bool NativeInterface::commitFile(int handle) {
    return call<bool>(CLASS, "commitFile", handle).value_or(false);
}

FileState NativeInterface::settleFile(int handle) {
    // A missing answer gives `Failed` and not `Settling`, so a caller that asks again in each step
    // while the file is settling comes to an end.
    return call<FileState>(CLASS, "settleFile", handle).value_or(FileState::Failed);
}

FileState NativeInterface::awaitFile(int handle) {
    return call<FileState>(CLASS, "awaitFile", handle).value_or(FileState::Failed);
}

void NativeInterface::abandonFile(int handle) {
    call(CLASS, "abandonFile", handle);
}

bool NativeInterface::discardFile(const std::string& path) {
    return call(CLASS, "discardFile", path);
}

void NativeInterface::syncFile(const std::string& path) {
    call(CLASS, "syncFile", path);
}

void NativeInterface::getTimestamp(const std::string& path, std::tm* time) {
    // "2024/03/07 09:05:03" gives the halves "2024/03/07" and "09:05:03". An empty answer does not
    // make two, and `time` then stays as the caller set it.
    const auto halves = StringUtils::split(call<std::string>(CLASS, "getTimestamp", path).value_or(""), " ");
    if (halves.size() != 2)
        return;
    if (const auto date = StringUtils::split(halves[0], "/"); date.size() == 3) {
        // `std::tm` counts years from 1900 and months from 0, so 2024/03/07 becomes 124, 2 and 7.
        // Date and clock are tested apart: one without three parts leaves just its own fields as
        // they were.
        time->tm_year = engine::toInt(date[0]) - 1900;
        time->tm_mon = engine::toInt(date[1]) - 1;
        time->tm_mday = engine::toInt(date[2]);
    }
    if (const auto clock = StringUtils::split(halves[1], ":"); clock.size() == 3) {
        time->tm_hour = engine::toInt(clock[0]);
        time->tm_min = engine::toInt(clock[1]);
        time->tm_sec = engine::toInt(clock[2]);
    }
}

std::string NativeInterface::sjis2utf8(const char* bytes, int length) {
    // A negative length counts as 0, since the range would otherwise end before it begins. Zero
    // bytes within the length are passed on like the others.
    engine::platform::Bytes array(bytes, bytes + std::max(length, 0));
    return call<std::string>(CLASS, "sjis2utf8", array).value_or("");
}

void NativeInterface::lockRotation() {
    call(CLASS, "lockRotation");
}

void NativeInterface::unlockRotation() {
    call(CLASS, "unlockRotation");
}

std::string NativeInterface::getCurrentLocation() {
    return call<std::string>(CLASS, "getCurrentLocation").value_or("");
}

std::string NativeInterface::getLocationName(const std::string& text) {
    return call<std::string>(CLASS, "getCurrentLocation", text).value_or("");
}

bool NativeInterface::openMapApp(const std::string& location) {
    return call<bool>(CLASS, "openMapApp", location).value_or(false);
}

void NativeInterface::openOtherApps(const std::string& path) {
    call(CLASS, "openOtherApps", path, localized("modalmenu.openotherapps"), localized("err.openerror"));
}

void NativeInterface::openExcel(const std::string& path) {
    call(CLASS, "openExcel", path, localized("modalmenu.openexcel"), localized("err.openerror"));
}

bool NativeInterface::canExcel() {
    return call<bool>(CLASS, "canExcel").value_or(false);
}

} // namespace btframework
