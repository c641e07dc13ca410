#pragma once

#include "engine/base/Platform.h"

#include <string>

namespace host {

/// The desktop's side of `NativeInterface`: the documents folder, writing files, and handing things to other programs.
class Services {
public:
    explicit Services(const std::string& documentsFolder);

private:
    engine::platform::Class _methods{"app/ampello/NativeInterface"};
};

} // namespace host
