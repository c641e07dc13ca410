#pragma once

// Everything that a screen is built from.

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
