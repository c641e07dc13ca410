#pragma once

#include "screens/common/Screen.h"

namespace btframework {

/// The first screen. It waits for the platform, then goes to the recent data if there is any, else to the meters.
class SceneStartup : public Screen {
public:
    bool init();

private:
    void checkPolling();
    void rebuild() override { show(engine::make<SceneStartup>()); }
};

} // namespace btframework
