// Formatters that turn a stored code, bit or index into a table row's name,
// tried with every value the code's field can hold: a byte's 256 values, a
// 16-bit field's 65536, and for a wider argument those of a 16-bit field, the
// 256 values at each end of its range and each single bit. Every value gets a text that ends
// within kMaxNameLength (or none, for the formatters whose caller is told
// "no such row" by a null), and the given values get the given texts. The
// formatters that write into a buffer end their text within the room they
// are given (or, taking none, within the room they name) and write nothing
// past it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

struct cNameSample {
    int64_t value;
    const char* text;
};

struct cNameFormatter {
    const char* name;
    const char* (*call)(int64_t);
    uint32_t bits;
    bool isSigned;
    bool mayBeNone;
    std::vector<cNameSample> samples;
};

inline constexpr size_t kMaxNameLength = 256;

template <typename A>
A NameArgOf(const char* (*)(A));

template <auto F>
const char* CallNameFormatter(int64_t value) {
    return F(static_cast<decltype(NameArgOf(F))>(value));
}

template <auto F>
cNameFormatter NameFormatter(const char* name, bool mayBeNone, std::initializer_list<cNameSample> samples) {
    using Arg = decltype(NameArgOf(F));
    return {name, CallNameFormatter<F>, static_cast<uint32_t>(sizeof(Arg) * 8), std::is_signed_v<Arg>, mayBeNone,
            samples};
}

// A formatter that always names; one whose null means "no such row".
#define NAMES(f, ...) NameFormatter<f>(#f, false, {__VA_ARGS__})
#define NAMES_OR_NONE(f, ...) NameFormatter<f>(#f, true, {__VA_ARGS__})

inline std::vector<int64_t> NameFieldValues(const cNameFormatter& f) {
    std::vector<int64_t> values;
    const int64_t count = f.bits >= 16 ? 65536 : int64_t{1} << f.bits;
    const int64_t low = f.isSigned ? -(count / 2) : 0;
    for (int64_t v = low; v < low + count; ++v) values.push_back(v);
    if (f.bits > 16) {
        const int64_t top = f.isSigned ? INT32_MAX : UINT32_MAX;
        for (int64_t v = top - 255; v <= top; ++v) values.push_back(v);
        for (int64_t v = f.isSigned ? INT32_MIN : 0; v < (f.isSigned ? INT32_MIN + 256 : 0); ++v) values.push_back(v);
        for (uint32_t bit = 16; bit < 32; ++bit)
            values.push_back(f.isSigned ? int64_t{static_cast<int32_t>(1u << bit)} : int64_t{1} << bit);
    }
    return values;
}

inline void ExpectEveryValueNamed(const cNameFormatter& f) {
    SCOPED_TRACE(f.name);
    for (const int64_t value : NameFieldValues(f)) {
        const char* text = f.call(value);
        if (text == nullptr) {
            ASSERT_TRUE(f.mayBeNone) << "no name for " << value;
            continue;
        }
        ASSERT_LT(strnlen(text, kMaxNameLength), kMaxNameLength) << "unbounded name for " << value;
    }
    for (const cNameSample& s : f.samples) {
        const char* text = f.call(s.value);
        EXPECT_EQ(std::string(text ? text : "(none)"), s.text) << s.value;
    }
}

struct cTextFormatter {
    const char* name;
    // Writes the text of a value with the room given; returns the text.
    const char* (*write)(int64_t value, char* buffer, uint32_t room);
    uint32_t bits;
    bool isSigned;
    uint32_t room;  // the room the formatter names; 0 when it takes a room
    std::vector<cNameSample> samples;
};

template <typename R, typename A, typename... Rest>
std::tuple<R, A, Rest...> TextSignatureOf(R (*)(A, Rest...));

template <auto F>
const char* CallTextFormatter(int64_t value, char* buffer, uint32_t room) {
    using Signature = decltype(TextSignatureOf(F));
    using R = std::tuple_element_t<0, Signature>;
    using A = std::tuple_element_t<1, Signature>;
    constexpr size_t kArgs = std::tuple_size_v<Signature> - 1;
    const auto call = [&]() -> R {
        if constexpr (kArgs == 2) {
            return F(static_cast<A>(value), buffer);
        } else if constexpr (std::is_pointer_v<std::tuple_element_t<3, Signature>>) {
            uint32_t length = room;
            return F(static_cast<A>(value), buffer, &length);
        } else {
            return F(static_cast<A>(value), buffer, room);
        }
    };
    if constexpr (std::is_same_v<R, void>) {
        call();
        return buffer;
    } else if constexpr (std::is_pointer_v<R>) {
        return call();
    } else {
        call();
        return buffer;
    }
}

template <auto F>
cTextFormatter TextFormatter(const char* name, uint32_t room, std::initializer_list<cNameSample> samples) {
    using A = std::tuple_element_t<1, decltype(TextSignatureOf(F))>;
    return {name, CallTextFormatter<F>, static_cast<uint32_t>(sizeof(A) * 8), std::is_signed_v<A>, room, samples};
}

// A formatter that takes the room; one that names its own.
#define TEXTS(f, ...) TextFormatter<f>(#f, 0, {__VA_ARGS__})
#define TEXTS_IN(f, room, ...) TextFormatter<f>(#f, room, {__VA_ARGS__})

inline void ExpectEveryValueWritten(const cTextFormatter& f) {
    SCOPED_TRACE(f.name);
    constexpr uint32_t kSmallRoom = 8;
    const uint32_t room = f.room != 0 ? f.room : kSmallRoom;
    const cNameFormatter asCode{f.name, nullptr, f.bits, f.isSigned, false, {}};
    for (const int64_t value : NameFieldValues(asCode)) {
        char buffer[kMaxNameLength];
        std::memset(buffer, 0x7F, sizeof buffer);
        const char* text = f.write(value, buffer, room);
        ASSERT_NE(text, nullptr) << value;
        if (text == buffer) ASSERT_NE(std::memchr(buffer, 0, room), nullptr) << "no end within the room: " << value;
        ASSERT_TRUE(std::all_of(buffer + room, buffer + sizeof buffer, [](char c) { return c == 0x7F; }))
            << "written past the room: " << value;
        ASSERT_LT(strnlen(text, kMaxNameLength), kMaxNameLength) << value;
    }
    for (const cNameSample& s : f.samples) {
        char buffer[kMaxNameLength] = {};
        EXPECT_EQ(std::string(f.write(s.value, buffer, f.room != 0 ? f.room : sizeof buffer)), s.text) << s.value;
    }
}
