#pragma once

#include "database/Statement.h"

#include <string>
#include <vector>

// The stored values of a result row, as numbers for the panels and as text for the data files.

/// The number, or `OVER_RANGE_VALUE` for "OL", `UNDER_RANGE_VALUE` for "Lo" and `NO_VALUE` for anything else, a
/// number beyond the range of a float included.
float columnFloat(const Statement& row, int column);
/// A number as `numberText` gives it, "OL", "Lo" or "----" as they are stored, anything else as nothing.
std::string columnString(const Statement& row, int column);
/// Each piece of a text of comma-separated samples that is not empty, as far as it reads as a number, "inf" and "nan"
/// among them (0 when it does not begin with one).
std::vector<float> columnSamples(const Statement& row, int column);

/// As "%.4e" writes it; nothing for infinity or NaN, which are no value.
std::string numberText(float value);
/// As "%.4e" writes it, infinity and NaN too: a sample holds its place in the waveform, whatever it is.
std::string sampleText(float value);
