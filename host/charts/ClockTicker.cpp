/*
 * Places ticks on round clock times, for x values in seconds from a base time, and labels them as
 * finely as the step needs.
 */
#include "host/charts/ClockTicker.h"

namespace host {
namespace {

constexpr double MINUTE = 60;
constexpr double HOUR = 60 * MINUTE;
constexpr double DAY = 24 * HOUR;
// Must stay ascending for the binary search in `getTickStep`.
constexpr double ROUND_STEPS[] = {1,      2,          5,          10,          15,          30,
                                  MINUTE, 2 * MINUTE, 5 * MINUTE, 10 * MINUTE, 15 * MINUTE, 30 * MINUTE,
                                  HOUR,   2 * HOUR,   3 * HOUR,   6 * HOUR,    12 * HOUR};

} // namespace

void ClockTicker::setBase(const QString& datetime, const QString& pattern) {
    // Read as UTC, where no hour is skipped or comes twice.
    _base = QDateTime::fromString(datetime + " Z", pattern + " t");
    // Puts the origin at the base day's midnight: for 14:07:09 it is -50829, so hourly ticks meet
    // 15:00 at x = 3171.
    setTickOrigin(-QTime(0, 0).secsTo(_base.time()));
}

QString ClockTicker::format(double x, const QString& pattern) const {
    return QLocale::c().toString(_base.addSecs(qRound64(x)), pattern);
}

// Takes the first round step that is long enough: 1000 seconds over 5 ticks need 200, which gives
// 300. Beyond 12 hours it rounds up to whole days. `_step` is kept for the labels, which are made
// afterwards.
double ClockTicker::getTickStep(const QCPRange& range) {
    const double least = range.size() / tickCount();
    const double* step = std::ranges::lower_bound(ROUND_STEPS, least);
    _step = step == std::end(ROUND_STEPS) ? std::ceil(least / DAY) * DAY : *step;
    return _step;
}

QString ClockTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return format(tick, _step < MINUTE ? "HH:mm:ss" : _step < DAY ? "HH:mm" : "MM/dd");
}

} // namespace host
