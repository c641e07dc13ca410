#include "measurement/PassFailValues.h"

#include "core/text/StringUtils.h"
#include "database/Readings.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"

using namespace engine;

namespace {

constexpr const char* KEY_PREFIX = "5810BT.passfail.";

} // namespace

bool Limits::passes(float value) const {
    return value != NO_VALUE && (lower < value && value <= upper) == passInside;
}

Limits PassFailValues::getValues(const std::string& name, Limits limits) {
    const std::vector<std::string> pieces = btframework::StringUtils::split(Settings::getString(KEY_PREFIX + name));
    if (pieces.size() < 3)
        return limits;
    return {toDecimalFloat(pieces[0]), toDecimalFloat(pieces[1]), pieces[2] != "0"};
}

bool PassFailValues::setValues(const std::string& name, Limits limits) {
    return Settings::setString(
        KEY_PREFIX + name, format("%.*f,%.*f,%d", DECIMALS, limits.lower, DECIMALS, limits.upper, limits.passInside));
}

std::string PassFailValues::levelOf(const LimitSetting& harmonics, int order) {
    return format("%s.rms%02d", harmonics.name, order);
}

std::string PassFailValues::rateOf(const LimitSetting& harmonics, int order) {
    return format("%s.rate%02d", harmonics.name, order);
}
