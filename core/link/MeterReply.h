#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

/// A meter's answer to a command, as in "B3,0,2": the command's code, a status, and a value, whose words are in
/// MeterProtocol.h. It came over the air, so a value is taken only whole: one that holds more or less than what the
/// command can answer is refused, and logged.
class MeterReply {
public:
    explicit MeterReply(const std::string& payload);

    const std::string& code() const { return _fields[0]; }
    /// A reply without a status is neither accepted nor refused.
    bool isAccepted() const { return _fields.size() > 1 && _fields[1] == "0"; }
    bool isRefused() const { return _fields.size() > 1 && _fields[1] != "0"; }

    /// Nothing unless the command was accepted.
    std::optional<std::string> value() const {
        return isAccepted() && _fields.size() > 2 ? std::optional(_fields[2]) : std::nullopt;
    }
    /// The name that the value picks by its number, "0" the first. A value that is not one digit, or whose digit names
    /// none of them, picks nothing; so does one past the names, unless there is an `otherwise` for it.
    std::optional<std::string> choice(std::span<const char* const> names, const char* otherwise = nullptr) const;
    /// The value as a number from `smallest` to `largest`, written as the meter writes one: digits, with a point
    /// among them at most.
    std::optional<float> number(float smallest, float largest) const;

private:
    /// Logs why an accepted reply gives nothing.
    void refuse(const char* why) const;

    std::string _payload;
    std::vector<std::string> _fields;
};
