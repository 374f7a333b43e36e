// The crypto-key commands over a factory configuration: their answers, what
// they change, and the display that never shows a key.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/crypt_key_table.h"
#include "confdb/tables/rows_users.h"

namespace {

// Runs a line and its continuations; the text of all passes.
std::string RunLine(CliDriver& d, const std::string& line)
{
    // Concatenates the output of every pass the line produces, so an expected string can cover an
    // answer that arrives as several continuation pages.
    std::string text;
    for (const CliPass& pass : d.RunAll(line))
        text += pass.output;
    return text;
}

// Each single-message answer is framed as two CRLFs before and one after: Framed("X") gives
// "\r\n\r\nX\r\n".
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

const std::string kExecuted = Framed("COMMAND EXECUTED ");
// Column heading for D CRKEY followed by a 79-dash rule.
const std::string kHeader = "CRKEY:  VAL:      DESC:\r\n" + std::string(79, '-') + "\r\n";
// The banner is 24 characters plus 55 dashes, 79 wide like the rule. It appears above the heading
// only while the key table carries changes.
const std::string kNotSaved = "- Not Saved (SAVE CONF) " + std::string(55, '-') + "\r\n";
// The factory row 0 as listed: the value is always masked as eight asterisks, whatever its length.
const std::string kRow0 = "0       ********  Default_encryption/decryption_key\r\n";

class CryptKeyCommands : public ::testing::Test {
protected:
    // Each test starts from a fresh store with factory defaults. The key table's modified flag is
    // cleared so the first display shows no Not Saved banner.
    void SetUp() override
    {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        TabGet(kTabCryptKeys)->ClearModified();
    }
    // Releases the store so the next test's CfgInit starts over.
    void TearDown() override { CfgTerm(); }

    static std::string Run(CliDriver& d, const std::string& line) { return RunLine(d, line); }

    // Reads the stored description straight from the table, bypassing the CLI; the cast treats the
    // row storage as a CCryptKeyEntry.
    static std::string Description(uint32_t row)
    {
        return reinterpret_cast<const CCryptKeyEntry*>(TabGetRow(kTabCryptKeys, row))->descr;
    }

    // Superuser driver; the permission test shows only this level may add, set or clear keys.
    CliDriver super{CLI_SUPER};
};

// Each line runs on the state the lines before it left.
struct Step {
    std::string line;
    std::string output;
};

// EXPECT rather than ASSERT, so a wrong answer is reported with its line and the later steps still
// run on whatever state it left.
void RunSteps(CliDriver& d, const std::vector<Step>& steps)
{
    for (const Step& s : steps)
        EXPECT_EQ(RunLine(d, s.line), s.output) << s.line;
}

TEST_F(CryptKeyCommands, AddSetClearAndDisplay)
{
    // One character more than the add accepts for DESC:, so it is refused with the whole text
    // quoted.
    const std::string d65(65, 'd');
    // Refusals of VAL: quote only the keyword, never the value; CRKEY: and DESC: refusals quote
    // the value. Lower-case keywords are accepted, and a repeated DESC: keeps the later one
    // ("k3"), while a repeated VAL: is refused. Row 0 cannot be added or cleared by number, and
    // the table counts as empty once only row 0 is left.
    RunSteps(super, {
        {"D CRKEY", "\r\n\r\n" + kHeader + kRow0},
        {"A CRKEY:1 VAL:12345678 DESC:k1", kExecuted},
        {"A CRKEY:1 VAL:12345678 DESC:k1", Framed("CRYPTOGRAPHIC KEY ALREADY EXISTS ")},
        {"A CRKEY:64 VAL:12345678", Framed("INVALID VALUE 'CRKEY:64'")},
        {"A CRKEY:0 VAL:12345678", Framed("INVALID VALUE 'CRKEY:0'")},
        {"A CRKEY:2 VAL:abc", Framed("BAD LENGTH 'VAL:'")},
        {"A CRKEY:2 VAL:123456789012345678901234567890123", Framed("BAD LENGTH 'VAL:'")},
        {"A CRKEY:2 VAL:\"1234 5678\"", Framed("BAD VALUE 'VAL:'")},
        {"A CRKEY:2 VAL:12345678 VAL:12345678", Framed("BAD VALUE 'VAL:'")},
        {"A CRKEY:2 DESC:x", Framed("PARAMETER 'VAL:' EXPECTED ")},
        {"A CRKEY:2", Framed("PARAMETER EXPECTED ")},
        // KEY: names a secret: its refusal quotes the keyword only.
        {"A CRKEY:2 KEY:12345678", Framed("UNKNOWN PARAMETER 'KEY:'")},
        {"A CRKEY:2 VAL:12345678 DESC:" + d65, Framed("BAD LENGTH 'DESC:" + d65 + "'")},
        {"A CRKEY:x VAL:12345678", Framed("BAD VALUE 'CRKEY:x'")},
        {"A CRKEY:3 val:abcdefghijklmnopqrst desc:\"key three\" DESC:k3", kExecuted},
        {"D CRKEY", "\r\n\r\n" + kNotSaved + kHeader + kRow0 + "1       ********  k1\r\n3       ********  k3\r\n"},
        {"D CRKEY:3", "\r\n\r\n" + kNotSaved + kHeader + "3       ********  k3\r\n"},
        {"D CRKEY:2", Framed("CRYPTOGRAPHIC KEY NOT PRESENT ")},
        {"D CRKEY:64", Framed("INVALID VALUE 'CRKEY:64'")},
        {"D CRKEY:1 X", Framed("UNEXPECTED PARAMETER 'X'")},
        {"D CRKEY X", Framed("UNEXPECTED PARAMETER 'X'")},
        {"S CRKEY:1 DESC:new VAL:12345", Framed("BAD LENGTH 'VAL:'")},
        {"S CRKEY:2 DESC:x", Framed("CRYPTOGRAPHIC KEY NOT PRESENT ")},
        {"S CRKEY:1", Framed("PARAMETER EXPECTED ")},
        {"S CRKEY:1 X:1", Framed("UNKNOWN PARAMETER 'X:1'")},
        {"S CRKEY:1 DESC:caf\xe9", Framed("BAD VALUE 'DESC:caf\xe9'")},
        {"S CRKEY:3 VAL:\"1234 5678\"", Framed("BAD VALUE 'VAL:'")},
        {"S CRKEY:3 VAL:zyxwvuts DESC:\"key 3\"", kExecuted},
        {"C CRKEY:1", kExecuted},
        {"C CRKEY:1", Framed("CRYPTOGRAPHIC KEY NOT PRESENT ")},
        {"C CRKEY:64", Framed("INVALID VALUE 'CRKEY:64'")},
        {"C CRKEY:3 X", Framed("UNEXPECTED PARAMETER 'X'")},
        {"D CRKEY:1", Framed("CRYPTOGRAPHIC KEY NOT PRESENT ")},
        {"C CRKEY:3", kExecuted},
        {"C CRKEY:3", Framed("CRYPTOGRAPHIC KEYs TABLE IS EMPTY ")},
        {"S CRKEY:3 DESC:x", Framed("CRYPTOGRAPHIC KEYs TABLE IS EMPTY ")},
    });
    // Only factory row 0 remains: the row count includes it even though the commands call the
    // table empty.
    EXPECT_EQ(TabRowCount(kTabCryptKeys), 1u);
}

TEST_F(CryptKeyCommands, SetKeepsWhatItStoredBeforeARefusedValue)
{
    // Added through the store, not the CLI, so the test starts from a known key.
    ASSERT_EQ(KeyAdd(5, "12345678", "old"), CFG_SUCCESS);
    // A whole copy of the entry is taken so the key bytes can be compared after the refused set.
    const CCryptKeyEntry before = *reinterpret_cast<const CCryptKeyEntry*>(TabGetRow(kTabCryptKeys, 5));
    EXPECT_EQ(Run(super, "S CRKEY:5 DESC:new VAL:12345"), Framed("BAD LENGTH 'VAL:'"));
    // Tokens take effect in order, and the later refusal does not undo them: DESC:new is stored
    // before VAL:12345 is rejected.
    EXPECT_EQ(Description(5), "new");
    const auto* after = reinterpret_cast<const CCryptKeyEntry*>(TabGetRow(kTabCryptKeys, 5));
    // The key is compared over its full array size, not as a C string, so bytes after a terminator
    // also count.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after->key), sizeof after->key),
              std::string(reinterpret_cast<const char*>(before.key), sizeof before.key));
}

TEST_F(CryptKeyCommands, AFullTableRefusesAnotherKey)
{
    // Rows 1 through kCryptKeyRows-1 are filled; with factory row 0 every row is taken.
    for (uint32_t row = 1; row < kCryptKeyRows; ++row)
        ASSERT_EQ(KeyAdd(row, "12345678", nullptr), CFG_SUCCESS);
    // Row 9 already exists here, yet the answer is FULL rather than ALREADY EXISTS, so the full
    // check comes first.
    EXPECT_EQ(Run(super, "A CRKEY:9 VAL:12345678"), Framed("CRYPTOGRAPHIC KEYs TABLE IS FULL, COMMAND NOT EXECUTED "));
}

TEST_F(CryptKeyCommands, OnlyTheSuperuserChangesKeysAndEveryLevelListsThem)
{
    ASSERT_EQ(KeyAdd(1, "12345678", "k1"), CFG_SUCCESS);
    // Clears the flag the direct add set, so the exact display below also proves that the refused
    // commands marked nothing.
    TabGet(kTabCryptKeys)->ClearModified();
    for (uint8_t level : {CLI_USER, CLI_ADMIN}) {
        CliDriver d(level);
        for (const char* line : {"A CRKEY:2 VAL:12345678", "S CRKEY:1 DESC:x", "C CRKEY:1"})
            EXPECT_NE(Run(d, line).find("COMMAND NOT ALLOWED FOR"), std::string::npos) << line;
        EXPECT_EQ(Run(d, "D CRKEY"), "\r\n\r\n" + kHeader + kRow0 + "1       ********  k1\r\n");
    }
    // Row 0 and row 1: nothing was added or cleared at either level.
    EXPECT_EQ(TabRowCount(kTabCryptKeys), 2u);
    EXPECT_EQ(Description(1), "k1");
}

}  // namespace
