#pragma once

#include "measurement/scenes/MeterScene.h"

/// Shows a data file with the panels of a live measurement: it imports the file into the working database, and the
/// panel reads it from there.
class ViewerScene : public MeterScene {
public:
    /// Begins an offline transaction and imports the file. Null when a transaction is open already.
    static ViewerScene* create(btframework::BTData* data, int originCode);
    /// Shows again what was imported.
    static ViewerScene* create(btframework::BTContext* context);
    explicit ViewerScene(const std::string& modelName) : MeterScene(modelName) {}

    /// Makes the panel anew.
    void redrawContents() { drawContents(true); }

private:
    bool init(btframework::BTData* data, int originCode);
    bool init();
    void build();
    engine::Node* createPanel(engine::Size size, bool controlDevice) override;
    void rebuild() override;
    void onBack() override;
};

using Scene5810Sub = ViewerScene;
using Scene5812Sub = ViewerScene;
