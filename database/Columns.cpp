#include "database/Columns.h"

#include "core/text/StringUtils.h"
#include "database/Readings.h"
#include "database/Schema.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using btframework::StringUtils;

namespace {

/// The whole piece as a number, with blanks around it and a plus sign as a column's number may have; else NaN.
float sampleOf(std::string_view piece) {
    constexpr std::string_view BLANKS = " \t";
    piece.remove_prefix(std::min(piece.size(), piece.find_first_not_of(BLANKS)));
    piece.remove_suffix(piece.size() - std::min(piece.size(), piece.find_last_not_of(BLANKS) + 1));
    if (piece.starts_with('+'))
        piece.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    return error == std::errc() && end == piece.data() + piece.size() && !piece.empty() ? static_cast<float>(value)
                                                                                        : NAN;
}

} // namespace

float columnFloat(const Statement& row, int column) {
    if (row.isNumber(column)) {
        // Beyond the range of a float, as a file read in may hold, it is as little a value as in the file.
        const auto value = static_cast<float>(row.number(column));
        return std::isfinite(value) ? value : NO_VALUE;
    }
    const std::string_view text = row.text(column);
    if (text == "OL")
        return OVER_RANGE_VALUE;
    return text == "Lo" ? UNDER_RANGE_VALUE : NO_VALUE;
}

std::string columnString(const Statement& row, int column) {
    if (row.isNumber(column))
        return numberText(static_cast<float>(row.number(column)));
    // The panels show no value for any other text, so neither does the file. Whatever an older database, a file read
    // in or noise on the link left here, a reader of the file finds only what a value can be.
    const std::string_view text = row.text(column);
    return text == "OL" || text == "Lo" || text == NO_VALUE_TEXT ? std::string(text) : std::string();
}

std::vector<float> columnSamples(const Statement& row, int column) {
    // A file read in may hold anything in place of a sample. Whatever is not a number, an empty piece among them, is a
    // gap at its place, so that the samples after it keep theirs. Only the empty pieces at the end are no samples.
    std::vector<float> samples;
    size_t kept = 0;
    for (const std::string& piece : StringUtils::split(std::string(row.text(column)))) {
        samples.push_back(sampleOf(piece));
        if (!piece.empty())
            kept = samples.size();
    }
    samples.resize(kept);
    return samples;
}

std::string numberText(float value) {
    if (!std::isfinite(value)) // As a sample scaled by 0, or a number beyond the range of a float.
        return {};
    // Several times as fast as printf, and an export can have millions of values.
    char text[16];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::scientific, 4).ptr};
}
