#pragma once

#include "core/text/StringUtils.h"

#include <optional>
#include <span>

/// A meter's answer to a command, as in "B3,0,2": the command's code, a status, and a value.
class MeterReply {
public:
    explicit MeterReply(const std::string& payload) : _fields(btframework::StringUtils::split(payload)) {}

    const std::string& code() const { return _fields[0]; }
    /// A reply without a status is neither accepted nor refused.
    bool isAccepted() const { return _fields.size() > 1 && _fields[1] == "0"; }
    bool isRefused() const { return _fields.size() > 1 && _fields[1] != "0"; }

    /// Nothing unless the command was accepted.
    std::optional<std::string> value() const {
        return isAccepted() && _fields.size() > 2 ? std::optional(_fields[2]) : std::nullopt;
    }
    /// The name that the value's first digit picks; for any other value `otherwise`, or else the value itself.
    std::optional<std::string> choice(std::span<const char* const> names, const char* otherwise = nullptr) const {
        const std::optional<std::string> text = value();
        if (!text)
            return std::nullopt;
        const size_t index = text->c_str()[0] - '0';
        return index < names.size() ? names[index] : otherwise ? otherwise : *text;
    }

private:
    std::vector<std::string> _fields;
};

/// The fundamental frequencies for harmonics, as "BG" numbers them.
inline constexpr const char* FUNDAMENTAL_FREQUENCIES[] = {"50Hz", "60Hz"};
