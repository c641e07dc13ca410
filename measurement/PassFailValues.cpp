#include "measurement/PassFailValues.h"

#include "core/text/StringUtils.h"
#include "database/Readings.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"

#include <cmath>
#include <set>

using namespace engine;

namespace {

constexpr const char* KEY_PREFIX = "5810BT.passfail.";

/// Limits beyond a float's range, or no numbers, or a lower above the upper, would judge every reading alike, without a
/// word.
bool canJudge(Limits limits) {
    return std::isfinite(limits.lower) && std::isfinite(limits.upper) && limits.lower <= limits.upper;
}

/// Once for each entry that cannot judge, not in every frame that reads it.
void reportUnusable(const std::string& key, const std::string& entry, Limits defaults) {
    static std::set<std::string> reported;
    if (reported.insert(key + '=' + entry).second)
        logWarning("the limits %s=%s cannot judge a reading; the defaults, %s to %s, judge in their place", key.c_str(),
                   entry.c_str(), format("%g", defaults.lower).c_str(), format("%g", defaults.upper).c_str());
}

} // namespace

bool Limits::passes(float value) const {
    return value != NO_VALUE && (lower < value && value <= upper) == passInside;
}

Limits PassFailValues::getValues(const std::string& name, Limits limits) {
    const std::string key = KEY_PREFIX + name;
    const std::string entry = Settings::getString(key);
    const std::vector<std::string> pieces = btframework::StringUtils::split(entry);
    if (pieces.size() < 3)
        return limits;
    const Limits stored{toFloat(pieces[0]), toFloat(pieces[1]), pieces[2] != "0"};
    if (canJudge(stored))
        return stored;
    reportUnusable(key, entry, limits);
    return limits;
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
