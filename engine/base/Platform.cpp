#include "engine/base/Platform.h"

#include <map>
#include <tuple>
#include <utility>

namespace engine::platform {
namespace {

struct Method {
    const Class* owner;
    std::any function;
};

using Key = std::tuple<std::string, std::string, std::string>; // name, class, signature
using KeyView = std::tuple<std::string_view, std::string_view, std::string_view>;

/// Orders keys and their views alike, so that a lookup needs no copy of its strings.
struct KeyOrder {
    using is_transparent = void;

    static KeyView view(const Key& key) { return {std::get<0>(key), std::get<1>(key), std::get<2>(key)}; }
    static KeyView view(const KeyView& key) { return key; }

    bool operator()(const auto& left, const auto& right) const { return view(left) < view(right); }
};

using Methods = std::map<Key, Method, KeyOrder>;

Methods& methods() {
    // Never destroyed: static objects may still call the platform while the process exits.
    static auto* all = new Methods;
    return *all;
}

bool failed = false;

} // namespace

const std::any* detail::find(std::string_view className, std::string_view name, std::string_view signature) {
    const auto found = methods().find(KeyView(name, className, signature));
    return found == methods().end() ? nullptr : &found->second.function;
}

bool detail::takeFailure() {
    return std::exchange(failed, false);
}

void fail() {
    failed = true;
}

Class::~Class() {
    std::erase_if(methods(), [this](const auto& entry) { return entry.second.owner == this; });
}

void Class::add(const std::string& name, const std::string& signature, std::any method) {
    methods()[{name, _name, signature}] = {this, std::move(method)};
}

} // namespace engine::platform
