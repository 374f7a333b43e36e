#include <gtest/gtest.h>

#include <string>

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

TEST(KeyDecoder, EscBeforeAnotherKeyKeepsThatKey)
{
    cBytes source("\x1b\r");
    EXPECT_EQ(KeyDecode(source), kKeyEsc);
    EXPECT_EQ(KeyDecode(source), kKeyEnter);
}

}  // namespace
