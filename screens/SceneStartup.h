#pragma once

#include "screens/common/Screen.h"

namespace btframework {

/// The first screen. It waits for the platform, looks at the data folders, then goes to the recent data if there is
/// any, else to the meters.
class SceneStartup : public Screen {
public:
    bool init();

private:
    void checkPolling();
    void goOn();
    void rebuild() override { show(engine::make<SceneStartup>()); }

    bool _indexing = false; ///< From the first check that found the platform ready, until a tab could not be made.
};

} // namespace btframework
