#include "database/Columns.h"

#include "core/text/StringUtils.h"
#include "database/Readings.h"
#include "database/Schema.h"
#include "engine/base/Format.h"

#include <charconv>
#include <cmath>

using btframework::StringUtils;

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
    std::vector<float> samples;
    for (const std::string& piece : StringUtils::split(std::string(row.text(column)))) {
        if (!piece.empty())
            samples.push_back(static_cast<float>(engine::toDouble(piece)));
    }
    return samples;
}

std::string numberText(float value) {
    if (!std::isfinite(value)) // As a number beyond the range of a float.
        return {};
    return sampleText(value);
}

std::string sampleText(float value) {
    // Several times as fast as printf, and an export can have millions of values. It writes infinity and NaN as
    // printf does, as "inf", "-inf", "nan" and "-nan".
    char text[16];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::scientific, 4).ptr};
}
