#include "host/charts/NumberTicker.h"

namespace host {
namespace {

/// No meter reads beyond these powers of ten, but a data file may. Such labels get an exponent, and stay short.
constexpr int MOST_PLACES = 7;

} // namespace

double NumberTicker::getTickStep(const QCPRange& range) {
    double magnitude = 1;
    const double mantissa = getMantissa(range.size() / tickCount(), &magnitude);
    const double step = pickClosest(mantissa, {1, 2, 5, 10}) * magnitude;
    _decimals = -qFloor(std::log10(step * 1.5)); // The factor keeps a power of ten clear of rounding.
    return step;
}

QString NumberTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) {
    if (std::abs(_decimals) > MOST_PLACES)
        return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
    return QString::number(tick, 'f', std::max(_decimals, 0));
}

} // namespace host
