/*
 * Covers the header's title with a short text while readings are held or lost, and for a while
 * after they are stored again. The caller feeds follow with the current state; a change is written
 * through to the caller's own Storage variable, so that variable must outlive the notice.
 */
#include "measurement/scenes/StorageNotice.h"

#include "screens/common/Bands.h"
#include "screens/dialogs/MessageBox.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr Color COLOR_HELD{255, 184, 64};
constexpr Color COLOR_LOST{255, 112, 112};
constexpr Color COLOR_STORED_AGAIN{112, 216, 112};
/// Long enough to be seen by someone who looks up from the meter now and then.
constexpr float STORED_AGAIN_SECONDS = 30;

struct Telling {
    Storage storage;
    const char* headerKey;
    const char* messageKey;
    Color color;
};

// Needs a row for each state that can be passed in, since tellingOf dereferences the search result
// unchecked. A null message key means that the state is told in the header alone.
constexpr Telling TELLINGS[] = {
    {Storage::Held, "err.notice.held", "err.readings.held", COLOR_HELD},
    {Storage::Lost, "err.notice.lost", "err.readings.lost", COLOR_LOST},
    {Storage::Stored, "err.notice.stored", nullptr, COLOR_STORED_AGAIN},
};

const Telling& tellingOf(Storage storage) {
    return *std::ranges::find(TELLINGS, storage, &Telling::storage);
}

} // namespace

StorageNotice* StorageNotice::addTo(Node& header, Node& screen, Storage& told) {
    return header.addChild(make<StorageNotice>(header, screen, told), {header.getWidth() / 2, headerLine()});
}

bool StorageNotice::init(Node& header, Node& screen, Storage& told) {
    _screen = &screen;
    _told = &told;
    // Over the title, which it hides while it speaks.
    const Size box{header.getWidth() / 3, 48 * uiScale()};
    setContentSize(box);
    _band = addChild(LayerColor::create(MEASURING_COLORS.header, box), box.center());
    _text = addChild(Label::create("", {.font = FONT_MEDIUM,
                                        .size = 20 * uiScale(),
                                        .box = {box.width, 0},
                                        .align = Align::Center,
                                        .overflow = Overflow::Shrink}),
                     box.center());
    // A scene rebuilt during trouble shows the text again from the start, without a second
    // message. With Stored it starts hidden, as the countdown is zero.
    showInHeader(told);
    return true;
}

void StorageNotice::follow(Storage storage, float seconds) {
    // No change, so only the countdown runs: with calls 0.5 seconds apart, the 60th brings 30 down
    // to 0 and hides the text.
    if (storage == *_told) {
        if (_storedAgainFor > 0 && (_storedAgainFor -= seconds) <= 0)
            showInHeader(storage);
        return;
    }
    // The comparison below relies on Storage being ordered from good to bad: Held to Lost opens a
    // message, Lost to Held only changes the header.
    const Storage before = std::exchange(*_told, storage);
    // Worse news comes at once, in words; better news the header tells.
    if (const char* key = tellingOf(storage).messageKey; key && storage > before)
        _screen->addChild(MessageBox::createError(key));
    // Trouble that returns during the countdown cancels it, so the text then stays up until the
    // state changes.
    _storedAgainFor = storage == Storage::Stored ? STORED_AGAIN_SECONDS : 0;
    showInHeader(storage);
}

void StorageNotice::showInHeader(Storage storage) {
    const bool speaks = storage != Storage::Stored || _storedAgainFor > 0;
    _band->setVisible(speaks);
    _text->setVisible(speaks);
    if (speaks) {
        const Telling& telling = tellingOf(storage);
        _text->setString(localized(telling.headerKey));
        _text->setColor(telling.color);
    }
}
