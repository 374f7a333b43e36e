// One service the store calls in a subsystem: a function pointer that the
// subsystem fills in when it registers. A hook nobody filled answers as an
// absent subsystem would: it does nothing and returns the zero value
// (success, false, 0, null).
#pragma once

#include <type_traits>

template <typename F>
struct cStoreHook;

template <typename R, typename... A>
struct cStoreHook<R(A...)> {
    R (*fn)(A...) = nullptr;

    constexpr cStoreHook() = default;
    constexpr cStoreHook(R (*f)(A...)) : fn(f) {}

    R operator()(A... args) const {
        if (fn) return fn(args...);
        if constexpr (!std::is_void_v<R>) return R{};
    }
};
