#pragma once

#include "benchmarks/Scorecard.h"
#include "tests/rig/AppRig.h"

#include <algorithm>

/// From a tap at `place` until `isDone`, with a frame after the tap and then as many as it takes, up to `mostFrames`:
/// the whole time, and the longest frame meanwhile.
inline std::pair<double, double> timeTapUntil(AppRig& app, engine::Vec2 place, const std::function<bool()>& isDone,
                                              int mostFrames) {
    double longest = 0;
    const double whole = secondsFor([&] {
        app.press(place);
        longest = secondsFor([&] {
            app.release(place);
            app.frame();
        });
        for (int frame = 0; frame < mostFrames && !isDone(); ++frame)
            longest = std::max(longest, secondsFor([&] { app.frame(); }));
    });
    return {whole, longest};
}
