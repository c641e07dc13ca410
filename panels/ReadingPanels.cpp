/*
 * Maps a meter function to the panel that shows it, and hides the panel classes from callers
 * behind plain nodes. The wiring matters only to the power panel.
 */
#include "measurement/ReadingPanels.h"

#include "panels/HarmonicsPanel.h"
#include "panels/LevelPanel.h"
#include "panels/PhasePanel.h"
#include "panels/PowerPanel.h"
#include "panels/SetupPanel.h"
#include "panels/UnknownPanel.h"

engine::Node* createReadingPanel(const std::string& function, btframework::BTContext* context, engine::Size size,
                                 const std::string& wiring, LiveScene* live, bool controlDevice) {
    const PanelSetting setting{context, size, live, controlDevice};
    if (function == FUNCTION_ACA)
        return LevelPanel::create(setting, CURRENT);
    if (function == FUNCTION_ACV)
        return LevelPanel::create(setting, VOLTAGE);
    if (function == FUNCTION_HARM)
        return HarmonicsPanel::create(setting);
    if (function == FUNCTION_WATT)
        return PowerPanel::create(setting, wiring);
    // Any other function gives null, so the caller has to check before adding the node.
    return nullptr;
}

// The panel reads through its user data, which the caller must set to a Datasource.
engine::Node* createPhasePanel(btframework::BTContext* context, engine::Size size) {
    return PhasePanel::create(context, size);
}

// The live scene must not be null: the panel registers itself there as receiver at once.
engine::Node* createSetupPanel(engine::Size size, LiveScene* live) {
    return SetupPanel::create(size, live);
}

engine::Node* createUnknownPanel(engine::Size size) {
    return UnknownPanel::create(size);
}
