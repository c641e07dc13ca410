/*
 * The state and the player are kept apart, so the state goes on changing while muted, when there
 * is no player to command. `playLoop` makes the player if need be and gives it a source, and
 * changes of state then go through `enter`.
 */
#include "engine/runtime/Audio.h"

#include "engine/base/Files.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QPointer>

namespace engine {
namespace {

Audio::State state = Audio::State::Stopped;
bool isMuted = false;
/// Made on first use, since starting the sound system is slow and most runs never beep.
QPointer<QMediaPlayer> player;

void enter(Audio::State newState, void (QMediaPlayer::*command)()) {
    state = newState;
    if (player)
        (player->*command)();
}

} // namespace

void Audio::playLoop(const std::string& resource) {
    const std::string path = Files::findResource(resource);
    if (!player && !isMuted) {
        // The application owns the player, and the player its output, so deleting the player frees
        // both.
        player = new QMediaPlayer(qApp);
        player->setAudioOutput(new QAudioOutput(player));
        player->setLoops(QMediaPlayer::Infinite);
    }
    if (player)
        player->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    enter(State::Playing, &QMediaPlayer::play);
}

void Audio::pause() {
    if (state == State::Playing)
        enter(State::Paused, &QMediaPlayer::pause);
}

void Audio::resume() {
    // A loop that was stopped does not start again here.
    if (state == State::Paused)
        enter(State::Playing, &QMediaPlayer::play);
}

void Audio::stop() {
    enter(State::Stopped, &QMediaPlayer::stop);
}

Audio::State Audio::getState() {
    return state;
}

void Audio::setMuted(bool muted) {
    isMuted = muted;
    // Deleting the player turns the `QPointer` null, so `enter` then sets only the state.
    if (muted)
        delete player;
}

} // namespace engine
