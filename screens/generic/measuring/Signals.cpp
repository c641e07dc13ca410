/*
 * Blinks and beeps for the display, a step at each frame. The frame counter is shared by the whole
 * file and the sound's state sits in the audio engine, so a change of screen interrupts neither.
 */
#include "screens/generic/measuring/Signals.h"

#include "engine/base/Log.h"
#include "engine/runtime/Audio.h"

#include <algorithm>

using engine::Audio;

namespace btframework::measuring {
namespace {

constexpr const char* BEEP = "Sound/beep.mp3";

constexpr int FRAMES_PER_PHASE = 30;
/// These blink while their display flag is off.
constexpr std::string_view INVERTED_MODELS[] = {"ZAN6310BT", "ZAN6315BT"};

int blink_ct = 0;

} // namespace

void UpdateBlink(BTContext& context) {
    const bool inverted = std::ranges::count(INVERTED_MODELS, context.data->getModelName()) > 0;
    // An ordinary model blinks with its flag on, an inverted one with it off.
    if (context.displayFlag == inverted)
        return;
    // Counts 0 to 59 and flips at 0 and 30. The count stands still while nothing blinks: stopped
    // at 12, it flips after 18 more frames.
    if (blink_ct % FRAMES_PER_PHASE == 0)
        context.blinkPhase = !context.blinkPhase;
    blink_ct = (blink_ct + 1) % (2 * FRAMES_PER_PHASE);
}

void AudioPlay(const BTContext& context) {
    // The flags outlast the transaction, and would start the beep again while the link comes down.
    const bool wanted = context.transactionState != TransactionState::None && context.displayFlag && context.buzzer &&
                        context.beepCondition;
    const Audio::State state = Audio::getState();
    // Acts only where wish and state differ, so a call in each frame doesn't start the loop over.
    if (wanted && state == Audio::State::Stopped) {
        Audio::playLoop(BEEP);
        engine::log("Beep_play");
    } else if (wanted && state == Audio::State::Paused) {
        Audio::resume();
        engine::log("Beep_resume");
    } else if (!wanted && state == Audio::State::Playing) {
        Audio::pause();
        engine::log("Beep_pause");
    }
}

void stopBeep() {
    if (Audio::getState() == Audio::State::Stopped)
        return;
    Audio::stop();
    engine::log("Beep_stop");
}

} // namespace btframework::measuring
