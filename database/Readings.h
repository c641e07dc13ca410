#pragma once

#include "database/RecordTime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The reading records that the selects hand to the panels. Values are in Hz, A, V, kW, kVA, kVar, % and degrees.
//
// Each record also says which columns fill it: `visitColumns` names, in the order of its table's columns, every member
// with the quantity that its columns hold. The schema makes the tables' columns from that list, and a select reads a
// row back by walking the same list, so that a quantity is added in one line beside its member. The forms of a visit:
//
//     visit(quantity, group)                a column, or one for each statistic in a table that keeps them
//     visit(quantity, value, ending)        one column, named with the ending
//     visit(quantity, orders, figure)       that figure of each harmonic order, a run of columns for each statistic
//     visit(quantity, samples or text)      a text column
//     visit.peak(quantity, value, group)    a column in a table with statistics; elsewhere the group's present value
//     visit.skip(quantity)                  a column that the record does not keep

// What stands in a record where the meter gave no number. Compare for equality before formatting or drawing.
inline constexpr float OVER_RANGE_VALUE = 9.0e33F;
inline constexpr float UNDER_RANGE_VALUE = 9.0e-27F;
inline constexpr float NO_VALUE = 9.999e33F;

inline constexpr int HARMONIC_ORDERS = 30;

/// A quantity as the tables and the data files name it.
struct StoredQuantity {
    const char* column;
    /// Before the unit in the title of a data file's column. Empty for a quantity whose columns files do not name.
    const char* title = "";
    const char* titleUnit = "";
    std::array<const char*, 2> units{}; ///< What the meter may write after its values.
};

/// The quantities of the tables. A "*" stands for A or V.
namespace stored {
inline constexpr StoredQuantity FREQUENCY{"F", "f", "Hz", {"Hz"}};
inline constexpr StoredQuantity LEVEL{"RMS", "AC*", "*", {"A", "V"}};
inline constexpr StoredQuantity CURRENT{"A", "ACA", "A", {"A"}};
inline constexpr StoredQuantity VOLTAGE{"V", "ACV", "V", {"V"}};
inline constexpr StoredQuantity ACTIVE{"P", "P", "kW", {"kW"}};
inline constexpr StoredQuantity APPARENT{"S", "S", "kVA", {"kVA"}};
inline constexpr StoredQuantity REACTIVE{"Q", "Q", "kVar", {"kVar"}};
inline constexpr StoredQuantity POWER_FACTOR{"PF", "PF", "_", {}};
inline constexpr StoredQuantity PHASE_ANGLE{"PA", "THETA", "deg", {}};
inline constexpr StoredQuantity THD_F{"THDF", "THD-F", "%", {"%"}};
inline constexpr StoredQuantity THD_R{"THDR", "THD-R", "%", {"%"}};
inline constexpr StoredQuantity RATE{"RATE", "", "%", {"%"}};
/// The waveform's measuring range.
inline constexpr StoredQuantity RANGE{"RANGE", "", "", LEVEL.units};
/// The waveform's samples, as text.
inline constexpr StoredQuantity SAMPLES{"DATA"};
/// The phase rotation's result, as text.
inline constexpr StoredQuantity RESULT{"RESULT"};
} // namespace stored

/// A reading without statistics holds its one value four times.
struct ValueGroup {
    float inst = 0;
    float min = 0;
    float max = 0;
    float avg = 0;
};

struct Reading {
    std::int64_t seq = 0;     ///< Grows with every row stored.
    RecordTime timestamp = 0; ///< The end of the row's time bucket; for a waveform, its own time.
};

/// Current or voltage.
struct RMSData : Reading {
    ValueGroup f;
    ValueGroup rms;
    float rmsPeak = 0;

    template <class Visit>
    void visitColumns(Visit& visit) {
        visit(stored::FREQUENCY, f);
        visit(stored::LEVEL, rms);
        visit.peak(stored::LEVEL, rmsPeak, rms);
    }
};

struct WAVEData : Reading {
    ValueGroup f;
    ValueGroup rms;
    std::vector<float> samples;

    template <class Visit>
    void visitColumns(Visit& visit) {
        visit(stored::FREQUENCY, f);
        visit(stored::LEVEL, rms);
        visit.skip(stored::RANGE);
        visit(stored::SAMPLES, samples);
    }
};

/// Balanced power.
struct WData : Reading {
    ValueGroup a, v, p, s, q, pf, pa;

    template <class Visit>
    void visitColumns(Visit& visit) {
        visit(stored::CURRENT, a);
        visit(stored::VOLTAGE, v);
        visit(stored::ACTIVE, p);
        visit(stored::APPARENT, s);
        visit(stored::REACTIVE, q);
        visit(stored::POWER_FACTOR, pf);
        visit(stored::PHASE_ANGLE, pa);
    }
};

/// Unbalanced power: the three phases, then the totals.
struct WUData : Reading {
    float a1 = 0, a2 = 0, a3 = 0;
    float volt1 = 0, volt2 = 0, volt3 = 0;
    float p1 = 0, p2 = 0, p3 = 0;
    float p = 0, s = 0, q = 0, pf = 0;

    template <class Visit>
    void visitColumns(Visit& visit) {
        visit(stored::CURRENT, a1, "1");
        visit(stored::CURRENT, a2, "2");
        visit(stored::CURRENT, a3, "3");
        visit(stored::VOLTAGE, volt1, "1");
        visit(stored::VOLTAGE, volt2, "2");
        visit(stored::VOLTAGE, volt3, "3");
        visit(stored::ACTIVE, p1, "1");
        visit(stored::ACTIVE, p2, "2");
        visit(stored::ACTIVE, p3, "3");
        visit(stored::ACTIVE, p);
        visit(stored::APPARENT, s);
        visit(stored::REACTIVE, q);
        visit(stored::POWER_FACTOR, pf);
    }
};

struct HARMOrderData {
    ValueGroup rms;
    ValueGroup rate; ///< In percent of the fundamental.
};

struct HARMData : Reading {
    ValueGroup rms, thdf, thdr;
    std::array<HARMOrderData, HARMONIC_ORDERS> orders; ///< The fundamental first.

    template <class Visit>
    void visitColumns(Visit& visit) {
        visit(stored::LEVEL, rms);
        visit(stored::THD_F, thdf);
        visit(stored::THD_R, thdr);
        visit(stored::LEVEL, orders, &HARMOrderData::rms);
        visit(stored::RATE, orders, &HARMOrderData::rate);
    }
};

struct PhaseData : Reading {
    std::string result; ///< "1.2.3" or "3.2.1".

    template <class Visit>
    void visitColumns(Visit& visit) {
        visit(stored::RESULT, result);
    }
};

/// Picks one number out of a record. It is made for one kind of record, and must be given no other.
using ReadingField = std::function<float(const Reading&)>;

/// Picks that member out of a `Reading` that is a `Record`.
template <class Record, class Value>
auto fieldOf(Value Record::*member) {
    return [member](const Reading& reading) { return static_cast<const Record&>(reading).*member; };
}
