/*
 * Builds the command texts for the meter; every setting ends in the text form, so switching "B7"
 * on gives "B7,0,1," with its trailing comma.
 */
#include "core/link/MeterProtocol.h"

namespace protocol {

std::string query(std::string_view code) {
    return std::string(code) + ",9,";
}

std::string setting(std::string_view code, std::string_view value) {
    return std::string(code) + ",0," + std::string(value) + ",";
}

std::string setting(std::string_view code, size_t choice) {
    return setting(code, std::to_string(choice));
}

std::string switching(std::string_view code, bool on) {
    return setting(code, on ? 1U : 0U);
}

} // namespace protocol
