#pragma once

#include "database/Datasource.h"
#include "screens/common/Theme.h"

/// Tells on the live page when its readings cannot be stored: at once in a message, and then in the header in the
/// title's place for as long as it lasts. When they are stored again, the header says so for a while.
class StorageNotice : public engine::Node {
public:
    /// `told` is what the user was last told, which outlasts a rebuilt scene. Messages go on `screen`.
    static StorageNotice* addTo(engine::Node& header, engine::Node& screen, Storage& told);
    bool init(engine::Node& header, engine::Node& screen, Storage& told);

    /// With each poll of the link, `seconds` apart.
    void follow(Storage storage, float seconds);

private:
    void showInHeader(Storage storage);

    engine::Node* _screen = nullptr;
    Storage* _told = nullptr;
    engine::Ptr<engine::LayerColor> _band;
    engine::Ptr<engine::Label> _text;
    float _storedAgainFor = 0; ///< Seconds that "stored again" stays up.
};
