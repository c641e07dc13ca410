#pragma once

#include "core/context/BTContext.h"

// The blink and the beep of a model's display. Both carry on from one screen to the next.
namespace btframework::measuring {

/// Called once a frame: flips the context's blink phase every 30 frames, for as long as the display asks for it.
void UpdateBlink(BTContext& context);

/// Called once a frame: sounds the beep while the display asks for it and the buzzer is on, and pauses it otherwise.
void AudioPlay(const BTContext& context);
void stopBeep();

} // namespace btframework::measuring
