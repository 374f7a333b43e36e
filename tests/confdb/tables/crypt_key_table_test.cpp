// Crypto keys: the checks, the padding, the key services, the table's own
// set and its loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/crypto/cipher.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_fixture.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/crypt_key_table.h"
#include "confdb/tables/rows_users.h"

namespace {

using Bytes = std::vector<uint8_t>;
// The record size is the stride used to cut rows out of table images and out of the saved file.
constexpr uint32_t kRecord = sizeof(CCryptKeyEntry);

class CryptKeyTest : public ::testing::Test {
protected:
    // Factory defaults leave the key table with its built-in row 0. Clearing the flags afterwards
    // means the tests see only their own changes.
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kTabCryptKeys));
        Table()->ClearModified();
    }
    void TearDown() override { CfgTerm(); }

    static CTabConfBlock* Table() { return TabGet(kTabCryptKeys); }
    static const CCryptKeyEntry& Row(uint32_t row) {
        return *reinterpret_cast<const CCryptKeyEntry*>(Table()->GetRow(row));
    }
    // Image copies the row's bytes, so a comparison still holds after the row changes later.
    static Bytes Image(uint32_t row) { return Bytes(Table()->GetRow(row), Table()->GetRow(row) + kRecord); }
    // Holds looks for the text's bytes anywhere in the image, without a terminator. It is used to
    // show that the clear key is nowhere in stored bytes.
    static bool Holds(const Bytes& bytes, const std::string& text) {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }
    // The deciphered key of a row as text.
    static std::string Clear(uint32_t row) {
        uint8_t buffer[kCryptKeyTextSize] = {};
        uint32_t length = 0;
        EXPECT_EQ(KeyGetClearValue(row, buffer, &length), CFG_SUCCESS);
        // The string uses the returned length, so it includes the padding. That is why the callers
        // compare a prefix, or the whole text only when the key needs no padding.
        return std::string(reinterpret_cast<char*>(buffer), length);
    }
};

// Each text goes through both the key check and the description check. Keys of 8 to 32 characters
// pass, and 7 or 33 characters are refused with the same code as the empty key. A blank, DEL, tab
// or high byte is refused by the key check. The description check accepts the empty text and the
// blank, refuses DEL, tab and high bytes, and accepts 64 characters but not 65. A null text is
// refused by both.
TEST(CryptKeyChecks, ValueAndDescriptionTexts) {
    struct Case {
        const char* text;
        CfgError value;
        CfgError desc;
    };
    const std::string k32(32, 'k'), k33(33, 'k'), d64(64, 'd'), d65(65, 'd');
    const Case kCases[] = {
        {nullptr, 17, 17},
        {"", 16, 0},
        {"1234567", 16, 0},
        {"12345678", 0, 0},
        {k32.c_str(), 0, 0},
        {k33.c_str(), 16, 0},
        {"1234 5678", 43, 0},
        {"1234\x7f" "5678", 43, 29},
        {"12\t345678", 43, 29},
        {"\xe9" "2345678", 43, 29},
        {d64.c_str(), 16, 0},
        {d65.c_str(), 16, 16},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(KeyCheckValue(c.text), c.value);
        EXPECT_EQ(KeyCheckDesc(c.text), c.desc);
    }
}

// The expected padding block takes two filler bytes and skips the third. Byte 2k takes filler[3k]
// and byte 2k+1 takes filler[3k+1], for k from 0 to 15. For example, byte 17 comes from
// filler[25].
TEST(CryptKeyChecks, PaddingTakesTwoFillerBytesOfThreeAndRoundsTheLength) {
    const char* filler = CryptFillerText();
    Bytes block(kCryptKeyTextSize, 0);
    for (uint32_t k = 0; 2 * k < 32; ++k) {
        block[2 * k] = static_cast<uint8_t>(filler[3 * k]);
        block[2 * k + 1] = static_cast<uint8_t>(filler[3 * k + 1]);
    }
    // Lengths are rounded up to a multiple of 8, with 16 as the least. For example, 0 becomes 16,
    // 17 becomes 24 and 25 becomes 32.
    const std::pair<uint32_t, uint32_t> kLengths[] = {{0, 16}, {8, 16}, {16, 16}, {17, 24}, {24, 24},
                                                      {25, 32}, {31, 32}, {32, 32}};
    for (const auto& [in, out] : kLengths) {
        SCOPED_TRACE(in);
        uint8_t text[kCryptKeyTextSize] = {};
        std::memset(text, 'a', in);
        uint32_t length = in;
        ASSERT_EQ(KeyPad(text, &length), CFG_SUCCESS);
        ASSERT_EQ(length, out);
        Bytes expected(block.begin(), block.begin() + out);
        // The key bytes stay in front. Every byte after them comes from the block at the same
        // position, not from the block's start.
        std::fill(expected.begin(), expected.begin() + in, 'a');
        EXPECT_EQ(Bytes(text, text + out), expected);
    }
    // 33 bytes exceed the key size and are refused, and a null text is refused before its length
    // is looked at.
    uint8_t text[kCryptKeyTextSize + 1] = {};
    uint32_t length = 33;
    EXPECT_EQ(KeyPad(text, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(KeyPad(nullptr, &length), CFG_INVALID_POINTER);
}

// Names are matched without regard to case, and an unknown name gives 255. KeyUseName answers in
// upper case and gives "Unknown" for code 3, which is also not a valid use.
TEST(CryptKeyChecks, UsesByNameAndCode) {
    EXPECT_EQ(KeyUseByName("encrypt"), 1);
    EXPECT_EQ(KeyUseByName("DECRYPT"), 2);
    EXPECT_EQ(KeyUseByName("None"), 0);
    EXPECT_EQ(KeyUseByName("both"), 255);
    EXPECT_STREQ(KeyUseName(1), "ENCRYPT");
    EXPECT_STREQ(KeyUseName(3), "Unknown");
    EXPECT_TRUE(KeyIsValidUse(2));
    EXPECT_FALSE(KeyIsValidUse(3));
}

// No fixture runs here, so no key table exists, and each service answers CFG_TABLE_NOT_PRESENT.
TEST(CryptKeyChecks, ServicesWithoutTheTable) {
    uint8_t entry[kRecord];
    EXPECT_EQ(KeyAdd(1, "12345678", nullptr), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(KeyDelete(1), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(KeyGetEntry(0, entry), CFG_TABLE_NOT_PRESENT);
}

// Row 0 holds the key from CryptGetDefaultKey with a stored length of 33. Every other row is all
// zeros, and resetting row 0 keeps it in use.
TEST_F(CryptKeyTest, ANewTableHoldsOnlyTheBuiltInKeyInRowZero) {
    uint8_t key[kCryptKeyTextSize];
    uint32_t size = sizeof key;
    ASSERT_EQ(CryptGetDefaultKey(key, &size), 0);
    EXPECT_EQ(Row(0).used, 1);
    EXPECT_EQ(Row(0).keyLength, 33);
    EXPECT_EQ(Bytes(Row(0).key, Row(0).key + sizeof key), Bytes(key, key + sizeof key));
    EXPECT_STREQ(Row(0).descr, "Default_encryption/decryption_key");
    for (uint32_t row = 1; row < kCryptKeyRows; ++row) EXPECT_EQ(Image(row), Bytes(kRecord, 0)) << row;
    ASSERT_EQ(TabResetRow(kTabCryptKeys, 0), CFG_SUCCESS);
    EXPECT_EQ(Row(0).used, 1);
}

// Keys are stored padded and enciphered: 8 characters take 17 bytes, 20
// take 32, 32 take 33; the clear text is nowhere in the row.
TEST_F(CryptKeyTest, AddStoresTheKeyEncipheredWithItsLength) {
    const std::string k20(20, 'x'), k32 = "0123456789abcdefghijklmnopqrstuv";
    struct Case {
        uint32_t row;
        std::string key;
        uint8_t stored;
        uint32_t clear;
    };
    const Case kCases[] = {{1, "12345678", 17, 16}, {2, k20, 32, 24}, {63, k32, 33, 32}};
    // The clear values come back padded, at 16, 24 and 32 bytes, matching the rounding shown in
    // the padding test.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(KeyAdd(c.row, c.key.c_str(), "k"), CFG_SUCCESS);
        EXPECT_EQ(Row(c.row).used, 1);
        EXPECT_EQ(Row(c.row).keyLength, c.stored);
        EXPECT_STREQ(Row(c.row).descr, "k");
        EXPECT_FALSE(Holds(Image(c.row), c.key));
        const std::string clear = Clear(c.row);
        EXPECT_EQ(clear.size(), c.clear);
        EXPECT_EQ(clear.substr(0, c.key.size()), c.key);
    }
    EXPECT_TRUE(Table()->IsModified());
    // The count of 4 is the built-in row plus the three rows added here.
    EXPECT_EQ(Table()->GetRowCount(), 4u);
}

TEST_F(CryptKeyTest, AddDeleteAndCopyRefuseWhatTheyMustNotChange) {
    const Bytes builtIn = Image(0);
    uint8_t buffer[kRecord];
    const std::string d65(65, 'd');
    EXPECT_EQ(KeyDelete(1), CFG_INVALID_INDEX);   // not in use
    EXPECT_EQ(KeyCopy(0, 1), CFG_TABLE_EMPTY);    // only the built-in key
    // Row 5 gives the copy and entry cases a used source, and row 6 stays unused.
    ASSERT_EQ(KeyAdd(5, "abcdefgh", nullptr), CFG_SUCCESS);
    struct Case {
        const char* what;
        CfgError result;
        CfgError expected;
    };
    // The calls in this braced list run in the order written, before any check. After all of them,
    // row 1 must still be unused and row 0 unchanged.
    const Case kCases[] = {
        {"add row 0", KeyAdd(0, "12345678", nullptr), 12},
        {"add row 64", KeyAdd(64, "12345678", nullptr), 12},
        {"add no key", KeyAdd(1, nullptr, nullptr), 17},
        {"add used row", KeyAdd(5, "12345678", nullptr), 12},
        {"add short key", KeyAdd(1, "1234567", nullptr), 16},
        {"add blank", KeyAdd(1, "1234 5678", nullptr), 43},
        {"add long desc", KeyAdd(1, "12345678", d65.c_str()), 16},
        {"delete row 0", KeyDelete(0), 12},
        {"copy to row 0", KeyCopy(5, 0), 12},
        {"copy from row 64", KeyCopy(64, 1), 12},
        {"copy unused", KeyCopy(6, 1), 12},
        {"entry row 64", KeyGetEntry(64, buffer), 12},
        {"entry unused", KeyGetEntry(6, buffer), 12},
        {"entry no buffer", KeyGetEntry(0, nullptr), 17},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(Row(1).used, 0);
    EXPECT_EQ(Image(0), builtIn);

    ASSERT_EQ(KeyGetEntry(0, buffer), CFG_SUCCESS);
    EXPECT_EQ(Bytes(buffer, buffer + kRecord), builtIn);
    ASSERT_EQ(KeyCopy(5, 9), CFG_SUCCESS);
    EXPECT_EQ(Image(9), Image(5));
    // Copying a row onto itself succeeds and leaves the bytes unchanged.
    ASSERT_EQ(KeyCopy(5, 5), CFG_SUCCESS);
    EXPECT_EQ(Image(5), Image(9));
    // Deleting zeroes the whole record, so a second delete finds the row unused.
    ASSERT_EQ(KeyDelete(5), CFG_SUCCESS);
    EXPECT_EQ(Image(5), Bytes(kRecord, 0));
    EXPECT_EQ(KeyDelete(5), CFG_INVALID_INDEX);
    EXPECT_EQ(Clear(9).substr(0, 8), "abcdefgh");
}

// Rows 1 to 63 plus the built-in row fill all 64 rows. Adding into the re-used row 7 then answers
// CFG_TABLE_FULL, not the code given for a used row when the table has room.
TEST_F(CryptKeyTest, AddIntoAFullTableGivesTableFull) {
    for (uint32_t row = 1; row < kCryptKeyRows; ++row) ASSERT_EQ(KeyAdd(row, "12345678", nullptr), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kTabCryptKeys), 64u);
    ASSERT_EQ(KeyDelete(7), CFG_SUCCESS);
    ASSERT_EQ(KeyAdd(7, "12345678", nullptr), CFG_SUCCESS);
    EXPECT_EQ(KeyAdd(7, "12345678", nullptr), CFG_TABLE_FULL);
}

// The table's own set: values checked, enciphered and described; the used
// byte and the length are not set from outside.
TEST_F(CryptKeyTest, SetParamChecksAndStoresEachParameter) {
    ASSERT_EQ(KeyAdd(3, "12345678", "old description"), CFG_SUCCESS);
    Table()->ClearModified();
    const Bytes before = Image(3);
    const std::string d65(65, 'd'), k33(33, 'k');
    char bad[kCryptKeyDescSize] = "tab\there";
    struct Case {
        uint32_t row;
        uint16_t paramId;
        const char* data;
        CfgError expected;
    };
    // Rows 0 and 64 and the unused row 4 are refused. Parameters 1 and 3, the used byte and the
    // length, are refused with another code, and the unknown id 9 with a third. The key and
    // description checks match the ones above.
    const Case kRefused[] = {
        {0, 2, "12345678", 12}, {64, 2, "12345678", 12}, {4, 2, "12345678", 12},
        {3, 1, "\x01", 14},     {3, 3, "\x11", 14},      {3, 9, "x", 13},
        {3, 2, "1234567", 16},  {3, 2, k33.c_str(), 16}, {3, 2, "1234 5678", 43},
        {3, 4, d65.c_str(), 16}, {3, 4, bad, 29},
    };
    for (const Case& c : kRefused) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.paramId << " " << c.data);
        char data[80] = {};
        std::strncpy(data, c.data, sizeof data - 1);
        // The length passed includes the terminator.
        uint32_t length = static_cast<uint32_t>(std::strlen(data) + 1);
        EXPECT_EQ(KeySetParam(c.row, c.paramId, data, &length), c.expected);
    }
    EXPECT_EQ(Image(3), before);
    EXPECT_FALSE(Table()->IsModified());

    char key[kCryptKeyTextSize] = "abcdefghijklmnopqrst";
    // The whole buffer size is passed, not the text length. The 20-character key is stored with a
    // length of 32, as in the add test.
    uint32_t length = sizeof key;
    ASSERT_EQ(KeySetParam(3, kCryptKeyParamValue, key, &length), CFG_SUCCESS);
    EXPECT_EQ(Row(3).keyLength, 32);
    EXPECT_EQ(Clear(3).substr(0, 20), key);
    char desc[kCryptKeyDescSize] = "new";
    length = sizeof desc;
    ASSERT_EQ(KeySetParam(3, kCryptKeyParamDesc, desc, &length), CFG_SUCCESS);
    EXPECT_STREQ(Row(3).descr, "new");
    // The old description was longer than "new". The rest of the field up to the buffer size reads
    // as zeros, so none of the old text is left.
    EXPECT_EQ(Bytes(Row(3).descr + 3, Row(3).descr + sizeof desc), Bytes(sizeof desc - 3, 0));
    EXPECT_TRUE(Table()->IsModified());
}

// The stored table covers rows 0..63 and never replaces the built-in key; a
// chunk loads nothing.
TEST_F(CryptKeyTest, LoadsTakeRowsOneToSixtyThreeOfAWholeImage) {
    CTabConfBlock* keys = Table();
    // Every byte is 0xEE, including row 0. Rows 1 to 63 are marked unused, except row 5, which is
    // marked used.
    Bytes image(64 * kRecord, 0xEE);
    for (uint32_t row = 1; row < 64; ++row) image[row * kRecord] = 0;
    image[5 * kRecord] = 1;
    const Bytes builtIn = Image(0);

    uint32_t position = 0, length = static_cast<uint32_t>(image.size());
    // Both calls succeed but load nothing, so only the built-in row counts.
    EXPECT_EQ(keys->LoadRows(&position, kRecord, image.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(keys->LoadChunk(&position, kRecord, image.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(keys->GetRowCount(), 1u);
    // An image of 63 records is refused by both whole-image loads.
    EXPECT_EQ(keys->LoadAllRows(kRecord, image.data(), 63 * kRecord), CFG_INVALID_LENGTH);
    EXPECT_EQ(keys->LoadAll(kRecord, image.data(), 63 * kRecord), CFG_INVALID_LENGTH);
    // A full load keeps the built-in row 0 and takes row 5. The count rises to 2, and the load
    // does not mark the table.
    ASSERT_EQ(keys->LoadAll(kRecord, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    EXPECT_EQ(Image(0), builtIn);
    EXPECT_EQ(keys->GetRow(5)[1], 0xEE);
    EXPECT_EQ(keys->GetRowCount(), 2u);
    EXPECT_FALSE(keys->IsModified());

    // A changed row of a later image is taken.
    image[5 * kRecord + 1] = 0x11;
    ASSERT_EQ(keys->LoadAllRows(kRecord, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    EXPECT_EQ(keys->GetRow(5)[1], 0x11);
    EXPECT_EQ(Image(0), builtIn);
}

// The file keeps row 0 as zeros and every key only enciphered; a load gives
// the same rows back and the built-in key again.
TEST_F(CryptKeyTest, SavedFileHoldsKeysOnlyEnciphered) {
    // Keys of 8, 20 and 32 characters are saved, covering the three stored lengths.
    const std::string k20 = "abcdefghijklmnopqrst", k32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    ASSERT_EQ(KeyAdd(1, "12345678", "k1"), CFG_SUCCESS);
    ASSERT_EQ(KeyAdd(2, k20.c_str(), nullptr), CFG_SUCCESS);
    ASSERT_EQ(KeyAdd(3, k32.c_str(), nullptr), CFG_SUCCESS);
    std::vector<Bytes> rows;
    for (uint32_t row = 0; row < 4; ++row) rows.push_back(Image(row));
    TempDir dir;
    const std::string path = dir.File("DAVODIR.CFG");
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);

    const Bytes file = ReadBytes(path);
    const uint32_t length1 = U32At(file, 59);
    // The two sections are parsed at the offsets and lengths read from the file header, and no
    // record in either section may contain a clear key.
    const ParsedSection sections[] = {ParseSection(file, 79, length1),
                                      ParseSection(file, 79 + length1, U32At(file, 71))};
    const Bytes* keys = nullptr;
    for (const ParsedSection& section : sections) {
        for (const ParsedRecord& record : section.records) {
            if (record.id == kTabCryptKeys) keys = &record.data;
            for (const std::string& key : {std::string("12345678"), k20, k32})
                EXPECT_FALSE(Holds(record.data, key)) << record.id;
        }
    }
    ASSERT_NE(keys, nullptr);
    ASSERT_GE(keys->size(), 9 + 4 * kRecord);
    // stored(row) cuts record row out of the key table's data, which starts after 9 bytes.
    const auto stored = [&](uint32_t row) {
        return Bytes(keys->begin() + 9 + row * kRecord, keys->begin() + 9 + (row + 1) * kRecord);
    };
    // Row 0 is written as zeros. Byte 34 of rows 1 to 3 holds 17, 32 and 33, the same stored
    // lengths as the add test.
    EXPECT_EQ(stored(0), Bytes(kRecord, 0));
    EXPECT_EQ(stored(1)[0], 1);
    EXPECT_EQ(stored(1)[34], 17);
    EXPECT_EQ(stored(2)[34], 32);
    EXPECT_EQ(stored(3)[34], 33);

    // The configuration is shut down and initialised again, so the load starts from a fresh state.
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
    // Every row, including row 0, matches what was saved, even though the file holds zeros for row
    // 0.
    for (uint32_t row = 0; row < 4; ++row) EXPECT_EQ(Image(row), rows[row]) << row;
    EXPECT_EQ(Clear(1).substr(0, 8), "12345678");
    // A 32-character key needs no padding, so the clear value equals the whole key.
    EXPECT_EQ(Clear(3), k32);
}

}  // namespace
