#pragma once

#include "engine/scene/Node.h"

/// The screen that launching shows. The screens implement it.
engine::Scene* createFirstScene();
