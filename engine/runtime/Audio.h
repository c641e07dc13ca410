#pragma once

#include <string>

namespace engine {

/// One sound, played in a loop.
class Audio {
public:
    enum class State { Stopped, Playing, Paused };

    static void playLoop(const std::string& resource);
    static void pause();
    static void resume();
    static void stop();
    static State getState();

    /// While muted, the state is kept but the machine's sound system is left alone.
    static void setMuted(bool muted);
};

} // namespace engine
