#pragma once

#include <qcustomplot.h>

namespace host {

/// Labels a linear axis in steps of 1, 2 or 5, all with the same number of decimals.
class NumberTicker : public QCPAxisTicker {
protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    int _decimals = 0;
};

} // namespace host
