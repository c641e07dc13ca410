#include "engine/base/Device.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

constexpr bool everyLanguageHasItsRow() {
    for (size_t at = 0; at < std::size(LANGUAGES); ++at)
        if (LANGUAGES[at].language != Language(at))
            return false;
    return std::size(LANGUAGES) == size_t(Language::Other);
}
static_assert(everyLanguageHasItsRow(), "LANGUAGES needs a row for each language before Other, in their order");

} // namespace

void Device::setLanguageCode(std::string_view code) {
    const auto namedByCode = [code](const LanguageRow& row) {
        return code == row.code || (!row.olderCode.empty() && code == row.olderCode);
    };
    const auto* row = std::ranges::find_if(LANGUAGES, namedByCode);
    _language = row == std::end(LANGUAGES) ? Language::Other : row->language;
}

} // namespace engine
