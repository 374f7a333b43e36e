// Memory that runs out. Both programs install one handler at start: an
// allocation that cannot be had ends the program by the fatal path
// (OsFatalError with the memory code), never by an exception. A caller that
// answers the failure itself (a save's ENOMEM, a conversion's texts, a
// block's own fatal line) allocates through OsNewOrNull or OsNewArrayOrNull,
// which give null instead and leave the handler out; one that ends by the
// fatal line naming its own detail (a block's id) uses OsNewOrFatal or
// OsNewArrayOrFatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "common/os/fatal_error.h"

// The fatal code of memory that cannot be had.
inline constexpr uint32_t kOsFatalNoMemory = 144;

// Installs the handler and reserves the memory the fatal path may need.
void OsHandleOutOfMemory();
// The fatal path of memory that cannot be had: what the handler calls.
[[noreturn]] void OsOutOfMemory();

// Sets the handler aside while it lives (the programs run one thread).
class cOsNoMemoryHandler {
public:
    cOsNoMemoryHandler() : m_saved(std::set_new_handler(nullptr)) {}
    ~cOsNoMemoryHandler() { std::set_new_handler(m_saved); }
    cOsNoMemoryHandler(const cOsNoMemoryHandler&) = delete;
    cOsNoMemoryHandler& operator=(const cOsNoMemoryHandler&) = delete;

private:
    std::new_handler m_saved;
};

// A new object, or null when its memory cannot be had; freed with delete.
// Only the memory is asked for without the handler: what the constructor
// allocates goes the usual way.
template <class T, class... Args>
T* OsNewOrNull(Args&&... args)
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* raw = nullptr;
    {
        const cOsNoMemoryHandler aside;
        raw = ::operator new(sizeof(T), std::nothrow);
    }
    return raw ? ::new (raw) T(std::forward<Args>(args)...) : nullptr;
}

// A new array of plain values (zeroed when asked), or null; freed with
// delete[].
template <class T>
T* OsNewArrayOrNull(size_t count, bool zeroed = false)
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
    const cOsNoMemoryHandler aside;
    return zeroed ? new (std::nothrow) T[count]() : new (std::nothrow) T[count];
}

// The same, ending by the fatal path with that detail where the memory cannot
// be had.
template <class T, class... Args>
T* OsNewOrFatal(uint32_t detail, Args&&... args)
{
    T* made = OsNewOrNull<T>(std::forward<Args>(args)...);
    if (!made)
        OsFatalError(kOsFatalNoMemory, detail);
    return made;
}

template <class T>
T* OsNewArrayOrFatal(size_t count, bool zeroed, uint32_t detail)
{
    T* made = OsNewArrayOrNull<T>(count, zeroed);
    if (!made)
        OsFatalError(kOsFatalNoMemory, detail);
    return made;
}
