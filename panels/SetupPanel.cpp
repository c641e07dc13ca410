/*
 * Reads the meter's settings one by one, lists them, and sends the changes that the user makes.
 * advanceQueries sends the next query only when _texts holds something for the last one;
 * onReceived and onCommandDropped fill it in. A busy layer lies over the list until the round is
 * complete. After that, taps lead through an editor, a toggle or a message box to a command, and
 * replies take the same path as before.
 */
#include "panels/SetupPanel.h"

#include "core/link/MeterProtocol.h"
#include "core/link/MeterReply.h"
#include "screens/common/Bands.h"

using namespace btframework;
using namespace engine;

// The code ties a setting to commands and replies, the tag to its row and its editor.
struct MeterSetting {
    SetupTag tag;
    std::string_view code;
    const char* titleKey;
    /// As the meter numbers them. A ratio has none.
    std::span<const char* const> choices;
    /// A switch has none: a tap toggles it.
    SetupEditor* (*createEditor)(const std::string& current, SetupEditorDelegate* delegate);
};

namespace {

using protocol::SWITCH_POSITIONS;

constexpr const char* OFF = SWITCH_POSITIONS[0];
constexpr const char* ON = SWITCH_POSITIONS[1];
/// What a setting shows when the meter refused a command for it, or never answered.
constexpr const char* FAILED = "NG";
constexpr float ROW_HEIGHT = 48;

// Both the rows and the queries follow this order.
const MeterSetting SETTINGS[] = {
    {SETUP_WIRING, protocol::WIRING, "5810bt.setup.wiring", protocol::WIRINGS, SetupEditor::createWiringSelector},
    {SETUP_VT, protocol::VT_RATIO, "5810bt.setup.vt", {}, SetupEditor::createVTEditor},
    {SETUP_CT, protocol::CT_RATIO, "5810bt.setup.ct", {}, SetupEditor::createCTEditor},
    {SETUP_BUZZER, protocol::BUZZER, "5810bt.setup.buzzer", SWITCH_POSITIONS, nullptr},
    {SETUP_BACKLIGHT, protocol::BACKLIGHT, "5810bt.setup.bklight", SWITCH_POSITIONS, nullptr},
    {SETUP_FREQUENCY, protocol::FUNDAMENTAL, "5810bt.setup.hfreq", protocol::FUNDAMENTAL_FREQUENCIES,
     SetupEditor::createFreqSelector},
};

template <class Key, class Field>
const MeterSetting* findSetting(const Key& key, Field MeterSetting::*field) {
    // The first match wins. Null is an expected answer: the reset row has a tag, but no entry in
    // the table.
    const auto* found = std::ranges::find(SETTINGS, key, field);
    return found == std::end(SETTINGS) ? nullptr : found;
}

/// Nothing when the reply tells nothing of the setting: it has no status, or no value although the meter accepted the
/// command. A value that names none of the choices shows as the meter gave it.
std::optional<std::string> textOf(const MeterSetting& setting, const MeterReply& reply) {
    if (reply.isRefused())
        return FAILED;
    if (!setting.choices.empty())
        return reply.choice(setting.choices);
    const std::optional<float> ratio = reply.number();
    if (!ratio)
        return std::nullopt;
    // Gives four significant digits: 5 shows as 5.000, 25.5 as 25.50, 150 as 150.0 and 1200 as
    // 1200. The decimals are chosen before rounding, so 9.9996 shows as 10.000.
    return format("%.*f", *ratio < 10 ? 3 : *ratio < 100 ? 2 : *ratio < 1000 ? 1 : 0, *ratio);
}

/// A ratio that the meter confirms stays as the user wrote it.
bool isSameRatio(const MeterSetting& setting, const std::string& text, const std::string& other) {
    // If the user wrote 100 and the reply reads 100.0, the two are equal and 100 stays. A value
    // that is not above zero never counts as the same.
    return setting.choices.empty() && toFloat(text) > 0 && toFloat(text) == toFloat(other);
}

std::string commandToSet(const MeterSetting& setting, const std::string& text) {
    // The ratio is padded with zeros to eight characters: 1.5 is sent as 0001.500.
    if (setting.choices.empty())
        return protocol::setting(setting.code, format("%08.3f", toFloat(text)));
    // A choice is sent as its position, so ON goes out as 1. The text must be one of the choices.
    return protocol::setting(setting.code, size_t(std::ranges::find(setting.choices, text) - setting.choices.begin()));
}

} // namespace

bool SetupPanel::init(Size size, LiveScene* scene) {
    _mainScene = scene;
    // The receiver and the value labels must be in place before the first query, because its reply
    // writes to them.
    scene->receiver = this;
    drawContents(size);
    _busyOverlay = addChild(BusyLayer::create({{}, size}));
    scheduleUpdate([this](float) { advanceQueries(); });
    return true;
}

void SetupPanel::drawContents(Size size) {
    Node* contents = addBand(*this, {{}, size}, MEASURING_COLORS.contents);
    contents->setName("contents");
    ListView* list = contents->addChild(ListView::create(size.grown(-2, -3)), {1, 0}, Anchor::BottomLeft);
    for (const MeterSetting& setting : SETTINGS)
        addRow(*list, setting.tag, setting.titleKey);
    addRow(*list, SETUP_RESET, "5810bt.setup.sysreset0");
}

void SetupPanel::addRow(ListView& list, SetupTag tag, const char* titleKey) {
    const float width = list.getWidth();
    auto* row = Button::create(
        boxButtonStyle("cell_d", {width, ROW_HEIGHT}, tag, std::bind_front(&SetupPanel::touchButtonCallback, this)));
    auto* title =
        Label::create(localized(titleKey),
                      {.font = FONT_REGULAR, .size = 16, .box = {196, ROW_HEIGHT}, .overflow = Overflow::Shrink});
    row->addChild(title, {148, ROW_HEIGHT / 2});
    auto* value = Label::create("", {.font = FONT_REGULAR,
                                     .size = 24,
                                     .box = {width * 2 / 3, ROW_HEIGHT},
                                     .align = Align::Right,
                                     .overflow = Overflow::Shrink});
    _valueLabels[tag] = row->addChild(value, {width - 48, ROW_HEIGHT / 2}, Anchor::Right);
    list.pushBackItem(row);
}

// Asking the meter

void SetupPanel::advanceQueries() {
    // An empty text means that the last query is still open. A reply that tells nothing of the
    // setting leaves it empty, so the wait goes on until a usable reply or a dropped command.
    if (_queriesSent > 0 && _texts[SETTINGS[_queriesSent - 1].tag].empty())
        return;
    if (_queriesSent < std::size(SETTINGS)) {
        const MeterSetting& setting = SETTINGS[_queriesSent++];
        // An old text would pass for the answer and let the next query out too early.
        _texts[setting.tag].clear();
        _mainScene->sendCommand(protocol::query(setting.code));
        return;
    }
    setListValue(localized("5810bt.setup.sysreset") + "...", SETUP_RESET);
    if (_busyOverlay)
        std::exchange(_busyOverlay, nullptr)->removeFromParent();
    // Ends the calls to advanceQueries; from here on, replies alone update the list.
    unscheduleAllCallbacks();
}

void SetupPanel::onReceived(const std::string& payload) {
    const MeterReply reply(payload);
    if (reply.code() == protocol::SYSTEM_RESET && reply.isAccepted())
        return _mainScene->redrawContents(true);
    const MeterSetting* setting = findSetting(reply.code(), &MeterSetting::code);
    if (!setting)
        return;
    if (const std::optional<std::string> text = textOf(*setting, reply);
        text && !isSameRatio(*setting, *text, _texts[setting->tag]))
        setText(*setting, *text);
}

void SetupPanel::onCommandDropped(const std::string& command) {
    // A command is parsed like a reply to get its code. The failure text is not empty, so a
    // dropped query also lets the round go on.
    if (const MeterSetting* setting = findSetting(MeterReply(command).code(), &MeterSetting::code))
        setText(*setting, FAILED);
}

void SetupPanel::setText(const MeterSetting& setting, const std::string& text) {
    // _texts keeps the plain value for comparing, toggling and editing, while a switch shows a
    // translation, such as that of 5810bt.setup.buzzer.on. The failure text is shown untranslated.
    _texts[setting.tag] = text;
    if (setting.createEditor || text == FAILED)
        setListValue(text, setting.tag);
    else
        setListValue(localized((setting.titleKey + std::string(text == ON ? ".on" : ".off")).c_str()), setting.tag);
}

// Changing a setting

void SetupPanel::touchButtonCallback(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended)
        return;
    const MeterSetting* setting = findSetting(sender->getTag(), &MeterSetting::tag);
    // Only the reset row has no entry in the table, and it asks before anything is sent.
    if (!setting) {
        addChild(MessageBox::create(localized("5810bt.setup.sysreset.msg"), localized("5810bt.setup.sysreset"),
                                    MessageBox::YES_NO, this));
    } else if (setting->createEditor) {
        addChild(setting->createEditor(_texts[setting->tag], this));
    } else {
        // Anything but ON turns on, so a switch that shows a failure is sent ON.
        changeSetting(*setting, _texts[setting->tag] == ON ? OFF : ON);
    }
}

void SetupPanel::changeSetting(const MeterSetting& setting, const std::string& text) {
    _mainScene->sendCommand(commandToSet(setting, text));
    // The new value shows without waiting for the meter. A refusal or a dropped command replaces
    // it with the failure text later.
    setText(setting, text);
}

bool SetupPanel::SetupEditorEditorClosing(const SetupEditor* editor, SetupEditorResult result) {
    if (result == RESULT_OK)
        changeSetting(*findSetting(editor->getTag(), &MeterSetting::tag), editor->value);
    return true;
}

bool SetupPanel::MessageBoxClosing(const MessageBox*, MessageBoxResult result) {
    if (result == RESULT_YES)
        _mainScene->sendCommand(std::string(protocol::SYSTEM_RESET));
    return true;
}
