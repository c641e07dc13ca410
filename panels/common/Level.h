#pragma once

#include "core/link/MeterFunction.h"
#include "measurement/PassFailValues.h"

/// One of the meter's two inputs.
struct Level {
    /// As the database and the data kinds name it.
    const char* type;
    const char* titleKey;
    const char* unit;
    /// The unit as the current and voltage panels write it.
    const char* paddedUnit;
    const LimitSetting* limits;
};

inline constexpr Level CURRENT{FUNCTION_ACA, "5810bt.aca", "A", "A  ", &PassFailValues::ACA};
inline constexpr Level VOLTAGE{FUNCTION_ACV, "5810bt.acv", "V", "V  ", &PassFailValues::ACV};
