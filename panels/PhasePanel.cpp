/*
 * Polls the database for the newest phase-rotation result and shows it as text, with one of two
 * turning pictures. The contents are drawn before the poll is scheduled, since updateData writes
 * to the sprites and the label made there. _lastSeq carries the position from poll to poll, so a
 * poll without a newer row leaves the display as it was.
 */
#include "panels/PhasePanel.h"

#include "database/Datasource.h"
#include "screens/common/Bands.h"
#include "screens/common/SceneCommons.h"
#include "screens/common/Screen.h"

using namespace btframework;
using namespace engine;

namespace {

constexpr const char* NORMAL_SEQUENCE = "1.2.3";
constexpr const char* REVERSE_SEQUENCE = "3.2.1";
constexpr float SECONDS_PER_TURN = 1.2f;

Sprite* createTurningPicture(const char* picture, float degrees) {
    Sprite* sprite = Sprite::create(picture);
    sprite->runAction(actions::spin(degrees, SECONDS_PER_TURN));
    sprite->setVisible(false);
    return sprite;
}

} // namespace

bool PhasePanel::init(BTContext* context, Size size) {
    _context = context;
    drawContents(size);
    schedule(POLL_INTERVAL, [this](float) { updateData(); });
    return true;
}

void PhasePanel::drawContents(Size size) {
    Node* contents = addBand(*this, {{}, size}, MEASURING_COLORS.contents);
    contents->setName("contents");
    contents->addChild(Sprite::createNineSlice("display.png", size.grown(-2, -2)), size.center() + Vec2{1, -1});

    const Vec2 place = size.at(SceneCommons::isPortrait() ? Vec2{0.5, 0.25} : Vec2{0.25, 0.5});
    _normalSprite = contents->addChild(createTurningPicture("phase_normal.png", 360), place);
    _reverseSprite = contents->addChild(createTurningPicture("phase_reverse.png", -360), place);
    _result = contents->addChild(Label::create("", {.font = FONT_MEDIUM, .size = 96, .color = BLACK}), size.center());
    _result->setName("result");
}

void PhasePanel::updateData() {
    auto* datasource = static_cast<Datasource*>(getUserData());
    std::vector<PhaseData> rows;
    // The node's user data must be a Datasource; while it is null, polls do nothing.
    if (!datasource || !datasource->selectPHASE(_context->data->getSerialNo(), _lastSeq, 0, 1, &rows) || rows.empty())
        return;
    const PhaseData& newest = rows.back();
    _lastSeq = newest.seq;
    // Both pictures lie at the same place. A result that is neither sequence hides both, but still
    // shows as text.
    _normalSprite->setVisible(newest.result == NORMAL_SEQUENCE);
    _reverseSprite->setVisible(newest.result == REVERSE_SEQUENCE);
    _result->setString(newest.result);
}
