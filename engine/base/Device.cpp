#include "engine/base/Device.h"

namespace engine {

void Device::setLanguageCode(std::string_view code) {
    if (code == "en")
        _language = Language::English;
    else if (code == "ja")
        _language = Language::Japanese;
    else if (code == "id" || code == "in")
        _language = Language::Indonesian;
    else
        _language = Language::Other;
}

} // namespace engine
