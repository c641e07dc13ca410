#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The bridge between the app and the platform it runs on. The host defines static methods; the app finds one by class,
// name and signature on every call, and carries on with a neutral value when it is missing.
//
//     platform::Class ble{"app/ampello/BLE"};                                       // the host
//     ble.define("connect", [this](const std::string& address) { return ...; });
//
//     platform::call<bool>("app/ampello/BLE", "connect", address).value_or(false);  // the app
//
// Arguments and results are bool, int, float, text, an enum (which crosses as an int), and (as an argument that the
// method may fill) Bytes&.
namespace engine::platform {

using Bytes = std::vector<unsigned char>;

/// Where a file that the platform writes a piece at a time stands. The platform tells it, and the app passes it on.
enum class FileState {
    Failed,   ///< Not, or no longer, being written: nothing of it is seen, and an older file of its name is as it was.
    Open,     ///< It takes pieces.
    Settling, ///< Committed, and on its way to the disk and then into its place.
    Settled,  ///< On the disk, and in its place.
};

/// What a file that the platform writes a piece at a time does to an older file of its name.
enum class OlderFile {
    /// It takes the place of the older one that was there when it began; it fails at its commit when another program
    /// has written that one or put another in its place meanwhile, which is then kept. Where there was none, it fails,
    /// as `Kept` does, when one has turned up.
    Replaced,
    Kept, ///< It fails at its commit when there is one by then, and the older one is as it was.
};

namespace detail {

template <class T>
using Parameter = std::conditional_t<std::is_convertible_v<T, std::string>, const std::string&,
                                     std::conditional_t<std::is_same_v<T, Bytes&>, Bytes&, std::remove_cvref_t<T>>>;

template <class T>
constexpr const char* typeCode() {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<Plain>)
        return "V";
    else if constexpr (std::is_same_v<Plain, bool>)
        return "Z";
    else if constexpr (std::is_same_v<Plain, int> || std::is_enum_v<Plain>)
        return "I";
    else if constexpr (std::is_same_v<Plain, float>)
        return "F";
    else if constexpr (std::is_same_v<Plain, Bytes>)
        return "[B";
    else {
        static_assert(std::is_same_v<Plain, std::string>, "this type cannot cross the bridge");
        return "Ljava/lang/String;";
    }
}

template <class Result, class... Parameters>
const std::string& signature() {
    static const std::string text = (std::string("(") + ... + typeCode<Parameters>()) + ")" + typeCode<Result>();
    return text;
}

const std::any* find(std::string_view className, std::string_view name, std::string_view signature);
bool takeFailure();

} // namespace detail

/// The methods of one platform class. They can be called for as long as this object lives.
class Class {
public:
    explicit Class(std::string name) : _name(std::move(name)) {}
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;
    ~Class();

    template <class Method>
    void define(const std::string& name, Method method) {
        defineFunction(name, std::function(std::move(method)));
    }

private:
    template <class Result, class... Args>
    void defineFunction(const std::string& name, std::function<Result(Args...)> method) {
        static_assert((std::is_same_v<Args, detail::Parameter<Args>> && ...), "take const std::string& and Bytes&");
        add(name, detail::signature<Result, Args...>(), std::move(method));
    }
    void add(const std::string& name, const std::string& signature, std::any method);

    std::string _name;
};

/// Called by a running method that has no result, to tell its caller that it failed.
void fail();

/// Gives the method's result, or nothing when it is missing. For a method without a result, gives whether it was found
/// and did not `fail`.
template <class Result = void, class... Args>
auto call(std::string_view className, std::string_view name, Args&&... args) {
    const auto* method = std::any_cast<std::function<Result(detail::Parameter<Args>...)>>(
        detail::find(className, name, detail::signature<Result, detail::Parameter<Args>...>()));
    if constexpr (std::is_void_v<Result>) {
        if (method)
            (*method)(std::forward<Args>(args)...);
        return method && !detail::takeFailure();
    } else {
        return method ? std::optional<Result>((*method)(std::forward<Args>(args)...)) : std::nullopt;
    }
}

} // namespace engine::platform
