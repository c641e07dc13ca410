#pragma once

#include <cstdarg>
#include <string>

// Numbers to and from text, with a decimal point whatever the locale.
namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, va_list arguments);

/// The number that the text begins with, or 0.
double toDouble(const std::string& text);
/// The same, narrowed.
float toFloat(const std::string& text);
/// The decimal number that the text begins with, after any white space, or 0: unlike `toDouble`, it reads no nan, inf
/// or hexadecimal. Narrowed to float, and beyond a float's range the largest float of its sign.
float toDecimalFloat(const std::string& text);
/// The whole number that the text begins with, or 0. Beyond the range of an int it gives the nearest int.
int toInt(const std::string& text);

} // namespace engine
