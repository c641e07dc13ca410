#include "core/link/MeterReply.h"

#include "core/text/StringUtils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

#include <algorithm>

using btframework::StringUtils;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// As "%08.3f" writes it, or shorter: no sign, no exponent, no blanks, none of "nan" or "inf".
bool isPlainDecimal(const std::string& text) {
    const auto point = std::ranges::find(text, '.');
    return std::ranges::any_of(text, isDigit) && std::all_of(text.begin(), point, isDigit) &&
           (point == text.end() || std::all_of(point + 1, text.end(), isDigit));
}

} // namespace

MeterReply::MeterReply(const std::string& payload) : _payload(payload), _fields(StringUtils::split(payload)) {}

std::optional<std::string> MeterReply::choice(std::span<const char* const> names, const char* otherwise) const {
    const std::optional<std::string> text = value();
    if (!text) {
        refuse("it has no value");
        return std::nullopt;
    }
    if (text->size() != 1 || !isDigit((*text)[0])) {
        refuse("its value is not one digit");
        return std::nullopt;
    }
    if (const size_t index = (*text)[0] - '0'; index < names.size())
        return names[index];
    if (otherwise)
        return otherwise;
    refuse("its value names none of the choices");
    return std::nullopt;
}

std::optional<float> MeterReply::number(float smallest, float largest) const {
    const std::optional<std::string> text = value();
    if (!text || !isPlainDecimal(*text)) {
        refuse("its value is no number");
        return std::nullopt;
    }
    const float number = engine::toFloat(*text);
    if (!(number >= smallest && number <= largest)) {
        refuse("its value is out of range");
        return std::nullopt;
    }
    return number;
}

void MeterReply::refuse(const char* why) const {
    // A refusal of the command is the meter's answer, which whoever asked shows as such.
    if (isAccepted())
        engine::log("The meter's reply \"%s\" was refused: %s", StringUtils::withControlsAs(_payload, '?').c_str(),
                    why);
}
