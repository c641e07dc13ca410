#pragma once

#include "measurement/dialogs/SetupEditor.h"
#include "measurement/scenes/LiveScene.h"
#include "screens/dialogs/BusyLayer.h"
#include "screens/dialogs/MessageBox.h"

#include <map>

struct MeterSetting;

/// The meter's own settings. It asks the meter for one after the other, lists them, and lets the user change them.
class SetupPanel : public engine::Layout,
                   public MeterDeviceDelegate,
                   public SetupEditorDelegate,
                   public btframework::MessageBoxDelegate {
public:
    static SetupPanel* create(engine::Size size, LiveScene* scene) { return engine::make<SetupPanel>(size, scene); }
    bool init(engine::Size size, LiveScene* scene);

    void onReceived(const std::string& reply) override;
    void onCommandDropped(const std::string& command) override;
    bool SetupEditorEditorClosing(const SetupEditor* editor, SetupEditorResult result) override;
    bool MessageBoxClosing(const btframework::MessageBox* box, btframework::MessageBoxResult result) override;

private:
    void drawContents(engine::Size size);
    void addRow(engine::ListView& list, SetupTag tag, const char* titleKey);
    void touchButtonCallback(engine::Widget* sender, engine::TouchPhase phase);

    /// One step of the chain of queries, in each frame.
    void advanceQueries();
    /// Sends the new value to the meter, and shows it without waiting for the reply.
    void changeSetting(const MeterSetting& setting, const std::string& text);
    void setText(const MeterSetting& setting, const std::string& text);
    void setListValue(const std::string& value, SetupTag tag) { _valueLabels.at(tag)->setString(value); }

    LiveScene* _mainScene = nullptr;
    std::map<SetupTag, engine::Ptr<engine::Label>> _valueLabels;
    /// Each setting as the meter has told it or the user has set it. Empty while its reply is awaited.
    std::map<SetupTag, std::string> _texts;
    size_t _queriesSent = 0;
    engine::Ptr<btframework::BusyLayer> _busyOverlay;
};

using Contents5810SETUP = SetupPanel;
using Contents5812SETUP = SetupPanel;
