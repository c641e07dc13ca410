#pragma once

#include "core/context/BTContext.h"
#include "engine/scene/Node.h"

class LiveScene;

/// The panel for the function "ACA", "ACV", "WATT" or "HARM", made in panels/. Null for any other function.
/// `live` is null in the viewer. `controlDevice` lets a live panel set the meter's modes.
engine::Node* createReadingPanel(const std::string& function, btframework::BTContext* context, engine::Size size,
                                 const std::string& wiring, LiveScene* live, bool controlDevice);
