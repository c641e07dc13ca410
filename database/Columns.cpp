#include "database/Columns.h"

#include "core/text/StringUtils.h"
#include "database/Readings.h"
#include "engine/base/Format.h"

#include <charconv>

using btframework::StringUtils;
using namespace std::string_view_literals;

float columnFloat(const Statement& row, int column) {
    if (row.isNumber(column))
        return static_cast<float>(row.number(column));
    const std::string_view text = row.text(column);
    if (text == "OL")
        return OVER_RANGE_VALUE;
    return text == "Lo" ? UNDER_RANGE_VALUE : NO_VALUE;
}

std::string columnString(const Statement& row, int column) {
    if (row.isNumber(column))
        return numberText(static_cast<float>(row.number(column)));
    // Noise on the link can leave these in a value. A line break would cost the file this row, a NUL all later ones;
    // and what stood around them, once joined, could read as a number that the meter never sent. The panels show no
    // value for it, so neither does the file.
    const std::string_view text = row.text(column);
    return text.find_first_of("\r\n\0"sv) == std::string_view::npos ? std::string(text) : std::string();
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
    // Several times as fast as printf, and an export can have millions of values.
    char text[16];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::scientific, 4).ptr};
}
