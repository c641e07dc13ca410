#include "engine/base/Ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref*>& autoreleasePool() {
    // Never destroyed: static objects may still make counted objects while the process exits.
    static auto* pool = new std::vector<Ref*>;
    return *pool;
}

} // namespace

void Ref::release() {
    if (--_references == 0)
        delete this;
}

void Ref::autorelease() {
    autoreleasePool().push_back(this);
}

void drainAutoreleasePool() {
    while (!autoreleasePool().empty()) {
        for (Ref* object : std::exchange(autoreleasePool(), {}))
            object->release();
    }
}

} // namespace engine
