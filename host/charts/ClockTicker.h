#pragma once

#include <qcustomplot.h>

namespace host {

/// Labels an axis of seconds from a base date-time with round clock times. It counts on from the base as it is written,
/// and knows of no time zone.
class ClockTicker : public QCPAxisTicker {
public:
    /// `pattern` is one of `QDateTime::fromString`. A text that does not fit it leaves the ticker without a base.
    void setBase(const QString& datetime, const QString& pattern);
    /// The time at x. Without a base it is empty.
    QString format(double x, const QString& pattern) const;

protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    QDateTime _base;
    double _step = 1;
};

} // namespace host
