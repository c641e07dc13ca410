#pragma once

#include "database/RecordTime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The reading records that the selects hand to the panels. Values are in Hz, A, V, kW, kVA, kVar, % and degrees.

// What stands in a record where the meter gave no number. Compare for equality before formatting or drawing.
inline constexpr float OVER_RANGE_VALUE = 9.0e33F;
inline constexpr float UNDER_RANGE_VALUE = 9.0e-27F;
inline constexpr float NO_VALUE = 9.999e33F;

inline constexpr int HARMONIC_ORDERS = 30;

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
};

struct WAVEData : Reading {
    ValueGroup f;
    ValueGroup rms;
    std::vector<float> samples;
};

/// Balanced power.
struct WData : Reading {
    ValueGroup a, v, p, s, q, pf, pa;
};

/// Unbalanced power: the three phases, then the totals.
struct WUData : Reading {
    float a1 = 0, a2 = 0, a3 = 0;
    float volt1 = 0, volt2 = 0, volt3 = 0;
    float p1 = 0, p2 = 0, p3 = 0;
    float p = 0, s = 0, q = 0, pf = 0;
};

struct HARMOrderData {
    ValueGroup rms;
    ValueGroup rate; ///< In percent of the fundamental.
};

struct HARMData : Reading {
    ValueGroup rms, thdf, thdr;
    std::array<HARMOrderData, HARMONIC_ORDERS> orders; ///< The fundamental first.
};

struct PhaseData : Reading {
    std::string result; ///< "1.2.3" or "3.2.1".
};

/// Picks one number out of a record. It is made for one kind of record, and must be given no other.
using ReadingField = std::function<float(const Reading&)>;

/// Picks that member out of a `Reading` that is a `Record`.
template <class Record, class Value>
auto fieldOf(Value Record::*member) {
    return [member](const Reading& reading) { return static_cast<const Record&>(reading).*member; };
}
