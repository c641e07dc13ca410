/*
 * Splits a reply at its commas once, then reads its value as a name or a number.
 */
#include "core/link/MeterReply.h"

#include "core/text/StringUtils.h"
#include "engine/base/Format.h"

MeterReply::MeterReply(const std::string& payload) : _fields(btframework::StringUtils::split(payload)) {}

std::optional<std::string> MeterReply::choice(std::span<const char* const> names, const char* otherwise) const {
    const std::optional<std::string> text = value();
    if (!text)
        return std::nullopt;
    // The first character of an empty value is the terminating null; like any character below '0',
    // it wraps to a huge index outside the names.
    if (const size_t index = size_t(text->c_str()[0] - '0'); index < names.size())
        return names[index];
    return otherwise ? otherwise : *text;
}

std::optional<float> MeterReply::number() const {
    const std::optional<std::string> text = value();
    return text ? std::optional(engine::toDecimalFloat(*text)) : std::nullopt;
}
