#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

/// A meter's answer to a command, as in "B3,0,2": the command's code, a status, and a value, whose words are in
/// MeterProtocol.h. A choice is read from the value's first character and a number as far as the value is one, so what
/// follows them does not count.
class MeterReply {
public:
    explicit MeterReply(const std::string& payload);

    const std::string& code() const { return _fields[0]; }
    /// A reply without a status is neither accepted nor refused.
    bool isAccepted() const { return _fields.size() > 1 && _fields[1] == "0"; }
    bool isRefused() const { return _fields.size() > 1 && _fields[1] != "0"; }

    /// Nothing unless the command was accepted and the reply holds a value, which may be empty.
    std::optional<std::string> value() const {
        return isAccepted() && _fields.size() > 2 ? std::optional(_fields[2]) : std::nullopt;
    }
    /// The name that the value's first character picks, "0" the first. For any other value, the empty one included,
    /// `otherwise`, or else the value itself.
    std::optional<std::string> choice(std::span<const char* const> names, const char* otherwise = nullptr) const;
    /// The decimal number that the value begins with, or 0.
    std::optional<float> number() const;

private:
    std::vector<std::string> _fields;
};
