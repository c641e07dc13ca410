#pragma once

#include "core/context/BTContext.h"
#include "engine/scene/Node.h"

class LiveScene;

// The panels, which the scenes make and panels/ implements.

/// The panel for the function "ACA", "ACV", "WATT" or "HARM". Null for any other function.
/// `live` is null in the viewer. `controlDevice` lets a live panel set the meter's modes.
engine::Node* createReadingPanel(const std::string& function, btframework::BTContext* context, engine::Size size,
                                 const std::string& wiring, LiveScene* live, bool controlDevice);
/// The phase rotation's panel.
engine::Node* createPhasePanel(btframework::BTContext* context, engine::Size size);
/// The panel of the meter's own setup, whose replies come through the live scene.
engine::Node* createSetupPanel(engine::Size size, LiveScene* live);
/// What stands in while the function is unknown, and for a function that has no panel.
engine::Node* createUnknownPanel(engine::Size size);
