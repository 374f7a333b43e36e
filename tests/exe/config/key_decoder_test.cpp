#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exe/config/key_codes.h"
#include "exe/config/key_decoder.h"

namespace {

class cBytes : public cKeyByteSource {
public:
    explicit cBytes(std::string bytes) : m_bytes(std::move(bytes)) {}

protected:
    int ReadByte(bool) override { return m_pos < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_pos++]) : -1; }

private:
    std::string m_bytes;
    size_t m_pos = 0;
};

TEST(KeyDecoder, TerminalSequencesGiveTheConsoleKeyCodes)
{
    struct Case {
        const char* bytes;
        int32_t key;
    } cases[] = {
        {"a", 'a'},
        {"\r", kKeyEnter},
        {"\x7f", kKeyBackspace},
        {"\x1b", kKeyEsc},
        {"\x1b[A", kKeyUp},
        {"\x1b[B", kKeyDown},
        {"\x1b[C", kKeyRight},
        {"\x1b[D", kKeyLeft},
        {"\x1bOA", kKeyUp},
        {"\x1b[1;5D", kKeyLeft},
        {"\x1b[H", kKeyHome},
        {"\x1b[F", kKeyEnd},
        {"\x1b[1~", kKeyHome},
        {"\x1b[4~", kKeyEnd},
        {"\x1b[2~", kKeyInsert},
        {"\x1b[3~", kKeyDelete},
        {"\x1b[1;3S", kKeyAltF4},
        {"\x1b[19;3~", kKeyAltF8},
        {"\x1b[20;3~", kKeyAltF9},
        {"\x1b[21;3~", kKeyAltF10},
        {"\x1b\x1b[19~", kKeyAltF8},
        // Function keys without ALT and unknown sequences give nothing.
        {"\x1bOS", 0},
        {"\x1b[19~", 0},
        {"\x1b[21;5~", 0},
        {"\x1b[15~", 0},
        {"\x1b[", 0},
        // ALT with a character gives the character.
        {"\x1bx", 'x'},
        // Latin-1 characters typed on a UTF-8 terminal.
        {"\xc3\xa8", 0xE8},
        {"\xe2\x82\xac", 0},
    };
    for (const Case& c : cases) {
        cBytes source(c.bytes);
        EXPECT_EQ(KeyDecode(source), c.key) << testing::PrintToString(std::string(c.bytes));
    }
}

// Every key the bytes give, in order (the end of the bytes ends the wait).
std::vector<int32_t> KeysOf(const std::string& bytes)
{
    cBytes source(bytes);
    std::vector<int32_t> keys;
    // Each key takes at least one byte.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (int32_t key = KeyDecode(source); key != 0)
            keys.push_back(key);
    }
    return keys;
}

TEST(KeyDecoder, BytesThatAreNoUtf8AreTheCharactersOfTheirCodes)
{
    struct Case {
        const char* bytes;
        std::vector<int32_t> keys;
    } cases[] = {
        // Latin-1 letters, alone or before another key.
        {"\xe9", {0xE9}},
        {"\xe9x", {0xE9, 'x'}},
        {"\xff\r", {0xFF, kKeyEnter}},
        {"\xc4rger", {0xC4, 'r', 'g', 'e', 'r'}},
        {"M\xfcller", {'M', 0xFC, 'l', 'l', 'e', 'r'}},
        {"M\xc3\xbcller", {'M', 0xFC, 'l', 'l', 'e', 'r'}},
        {"\xe9\x1b[H", {0xE9, kKeyHome}},
        {"\xc0\xaf", {0xC0, 0xAF}},
        // A sequence cut short: the characters of its bytes.
        {"\xe2\x82x", {0xE2, 0x82, 'x'}},
        {"\xf0\x9f\x98\r", {0xF0, 0x9F, 0x98, kKeyEnter}},
        {"\xf0\xa0\xa1\x1b[D", {0xF0, 0xA0, 0xA1, kKeyLeft}},
        // Forms UTF-8 does not allow: too long, a surrogate, past U+10FFFF.
        {"\xe0\x9f\xbf", {0xE0, 0x9F, 0xBF}},
        {"\xed\xa0\x80", {0xED, 0xA0, 0x80}},
        {"\xf4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
        // 0x80..0x9F alone are characters too (32..255 all go into the line).
        {"\x80\x9f" "a\xa0", {0x80, 0x9F, 'a', 0xA0}},
        // UTF-8 characters with no one-byte code give nothing, whole.
        {"\xe2\x82\xacx\xf0\x9f\x98\x80y\xc5\x91", {'x', 'y'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysOf(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, EscBeforeAnotherKeyKeepsThatKey)
{
    cBytes source("\x1b\r");
    EXPECT_EQ(KeyDecode(source), kKeyEsc);
    EXPECT_EQ(KeyDecode(source), kKeyEnter);
}

}  // namespace
