#pragma once

#include <concepts>
#include <new>
#include <utility>

namespace engine {

/// Base of every counted object. It starts with one reference and deletes itself when the last one goes.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++_references; }
    void release();
    /// Gives up one reference at the end of the frame.
    void autorelease();

private:
    int _references = 1;
};

/// Releases what was autoreleased so far. The frame loop calls it, between callbacks.
void drainAutoreleasePool();

/// A pointer that keeps its object alive.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(T* object) : _object(object) {
        if (_object)
            _object->retain();
    }
    Ptr(const Ptr& other) : Ptr(other._object) {}
    Ptr(Ptr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~Ptr() {
        if (_object)
            _object->release();
    }
    Ptr& operator=(Ptr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    operator T*() const { return _object; }

private:
    T* _object = nullptr;
};

/// Allocates a T, runs `initialise` on it and autoreleases it. Null when either step fails.
template <class T, std::predicate<T&> Initialise, class... Args>
T* makeWith(Initialise initialise, Args&&... constructorArgs) {
    T* object = new (std::nothrow) T(std::forward<Args>(constructorArgs)...);
    if (!object)
        return nullptr;
    if (!initialise(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// The usual way to make a counted object: `makeWith` its `init(args...)`.
template <class T, class... Args>
T* make(Args&&... args) {
    return makeWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

} // namespace engine
