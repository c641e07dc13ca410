#pragma once

#include "database/Readings.h"
#include "measurement/PassFailValues.h"

// The words in which a page says what it shows. Its list and its chart are both made from the same cells, so that a
// number cannot come apart from its title and its unit.

/// How a panel writes a reading that is no number.
struct SpecialTexts {
    const char* overRange;
    const char* underRange;
    const char* noValue;
};

enum class Digits { FourSignificant, OneDecimal };

struct ValueFormat {
    /// Its trailing blanks line up the numbers of different rows.
    const char* unit = "";
    SpecialTexts specials{};
    Digits digits = Digits::FourSignificant;

    std::string numberOf(float value) const;
    /// The number with its unit, or the special text.
    std::string textOf(float value) const;
};

/// One number of a record: a cell of a list, or a series of a chart.
struct Cell {
    std::string title;
    /// Empty for a cell that only keeps a column free.
    ReadingField field;
    ValueFormat format;
};

using Row = std::vector<Cell>;

/// Something that the meter measures, with its statistics.
struct Quantity {
    std::string title;
    ValueFormat format;
    std::function<ValueGroup(const Reading&)> group;
    /// Null for a quantity that is never judged.
    const LimitSetting* limits = nullptr;

    Row present() const;
    /// The present value, the maximum, the minimum and the average.
    Row statistics() const;
};

std::vector<Row> presentRows(const std::vector<Quantity>& quantities);
std::vector<Row> statisticsRows(const std::vector<Quantity>& quantities);
