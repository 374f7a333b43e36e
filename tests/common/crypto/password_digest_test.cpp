/*
 * Checks cPasswordDigest, a record of a kind, a length and up to 32 value bytes. The record is
 * filled from a password text, tested against texts with Check, and written out by FormatForExport
 * and FormatMasked. SetFromText folds letters to upper case when asked and stores the SHA-256 of
 * the text padded with CryptFillerText to 32 bytes. A 64-digit hex text is taken as the digest
 * itself, and a refused text leaves the record as it was. MD5-kind records are built by hand and
 * complement-kind records by SetComplemented, then the standalone complement helpers are checked.
 */
#include "common/crypto/cipher.h"
#include "common/crypto/hash.h"
#include "common/crypto/password_digest.h"
#include "hex_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Init first gives every test the same empty record; a non-zero SetFromText result fails the
// calling test.
cPasswordDigest Digest(const char* text, bool upper)
{
    cPasswordDigest d;
    d.Init();
    EXPECT_EQ(d.SetFromText(text, upper), 0) << text;
    return d;
}

std::string Value(const cPasswordDigest& d)
{
    return ToHex(d.value, sizeof d.value);
}

TEST(PasswordDigest, Sha256OfTheTextPaddedWithTheFiller)
{
    const cPasswordDigest d = Digest("Secret1", false);
    EXPECT_EQ(d.kind, kPwdKindSha256);
    EXPECT_EQ(d.length, 32);
    // Seven text bytes plus 25 filler bytes make exactly the 32 bytes that are hashed.
    std::string padded = std::string("Secret1") + std::string(CryptFillerText(), 25);
    cHash_SHA2_256 sha;
    sha.Update(padded.data(), 32);
    uint8_t expect[32];
    sha.Final(expect);
    EXPECT_EQ(Value(d), ToHex(expect, 32));
    EXPECT_TRUE(d.Check("Secret1", false));
    // Without the fold flag case is kept, and a prefix of the password does not match.
    EXPECT_FALSE(d.Check("secret1", false));
    EXPECT_FALSE(d.Check("Secret", false));
}

TEST(PasswordDigest, UpperCaseFlagFoldsLettersBeforeHashing)
{
    EXPECT_EQ(Value(Digest("admin", true)), Value(Digest("ADMIN", false)));
    EXPECT_NE(Value(Digest("admin", false)), Value(Digest("ADMIN", false)));
    EXPECT_TRUE(Digest("admin", true).Check("AdMiN", true));
    // 32 characters, the longest accepted text, still give a 32-byte value of 64 hex digits.
    EXPECT_EQ(Value(Digest(std::string(32, 'x').c_str(), false)).size(), 64u);
}

TEST(PasswordDigest, SetFromTextRefusesAndKeepsTheRecord)
{
    const struct {
        std::string text;
        int code;
    } cases[] = {
        {std::string(33, 'a'), 16},
        {"pass word", 14},
        {"tab\there", 14},
        {"caf\xe9", 14},
        {"zz" + std::string(62, '0'), 14},
    };
    cPasswordDigest d = Digest("keep", false);
    const std::string before = Value(d);
    // Code 16 for over 32 characters, 14 for a blank, a tab, a non-ASCII byte, or a 64-character
    // text that is not all hex digits; the value stays unchanged after each.
    for (const auto& c : cases) {
        EXPECT_EQ(d.SetFromText(c.text.c_str(), false), c.code) << c.text;
        EXPECT_EQ(Value(d), before);
    }
    // A null text is refused like a bad character; the empty text succeeds and empties the record
    // without changing its kind.
    EXPECT_EQ(d.SetFromText(nullptr, false), 14);
    EXPECT_EQ(d.SetFromText("", false), 0);
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(d.kind, kPwdKindSha256);
}

TEST(PasswordDigest, ExportFormRoundTrips)
{
    const std::string hex = "00112233445566778899AABBCCDDEEFF0123456789abcdefFEDCBA9876543210";
    cPasswordDigest d;
    d.Clear();
    // The fold flag is set, yet the hex digits are taken as raw bytes, so export returns them
    // unchanged apart from being lower case.
    ASSERT_EQ(d.SetFromText(hex.c_str(), true), 0);
    EXPECT_EQ(d.kind, kPwdKindSha256);
    EXPECT_EQ(d.length, 32);
    char out[80];
    d.FormatForExport(out, sizeof out, false, 16);
    std::string lower = hex;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(out), lower);
    d.FormatForExport(out, sizeof out, true, 16);
    EXPECT_STREQ(out, "****************");
    // A ten-byte area holds nine digits and the terminator.
    d.FormatForExport(out, 10, false, 16);
    EXPECT_EQ(std::string(out), lower.substr(0, 9));
    d.Init();
    d.FormatForExport(out, sizeof out, false, 16);
    EXPECT_STREQ(out, "");
}

TEST(PasswordDigest, EmptyTextMatchesOnlyAnEmptyDigest)
{
    cPasswordDigest d;
    // Init and Clear both leave a record that only the empty text matches; a null text matches
    // neither.
    for (auto init : {&cPasswordDigest::Init, &cPasswordDigest::Clear}) {
        (d.*init)();
        EXPECT_TRUE(d.Check("", false));
        EXPECT_FALSE(d.Check("x", false));
        EXPECT_FALSE(d.Check(nullptr, false));
    }
    EXPECT_FALSE(Digest("x", false).Check("", false));
}

TEST(PasswordDigest, Md5KindMatchesInAnyCase)
{
    cPasswordDigest d;
    d.kind = kPwdKindMd5;
    d.length = 16;
    std::memset(d.value, 0, sizeof d.value);
    cHash_MD5 md5;
    md5.Update("LETMEIN", 7);
    // The value is MD5 of the upper-case text, yet lower- and mixed-case inputs match even without
    // the flag, so this kind folds on its own.
    md5.Final(d.value);
    EXPECT_TRUE(d.Check("letmein", false));
    EXPECT_TRUE(d.Check("LetMeIn", true));
    EXPECT_FALSE(d.Check("letmein!", false));
    // A text longer than 16 characters never matches.
    const std::string longText(17, 'A');
    md5.Init();
    md5.Update(longText.data(), 16);
    md5.Final(d.value);
    // Fails even though its first 16 characters hash to the stored value, while the 16-character
    // prefix matches.
    EXPECT_FALSE(d.Check(longText.c_str(), false));
    EXPECT_TRUE(d.Check(longText.substr(0, 16).c_str(), false));
}

TEST(PasswordDigest, ComplementedKind)
{
    cPasswordDigest d;
    d.Init();
    ASSERT_EQ(d.SetComplemented("ab"), 0);
    EXPECT_EQ(d.kind, kPwdKindComplement);
    EXPECT_EQ(d.length, 2);
    // Each character is stored as its bitwise complement, zero-filled to 32 bytes.
    EXPECT_EQ(d.value[0], uint8_t(~'a'));
    EXPECT_EQ(d.value[1], uint8_t(~'b'));
    for (int i = 2; i < 32; ++i)
        EXPECT_EQ(d.value[i], 0);
    EXPECT_TRUE(d.Check("ab", false));
    // This kind does no folding: AB fails even with the flag set.
    EXPECT_FALSE(d.Check("AB", true));
    EXPECT_FALSE(d.Check("abc", false));

    EXPECT_EQ(d.SetComplemented(std::string(33, 'q').c_str()), 16);
    EXPECT_EQ(d.SetComplemented("a b"), 14);
    EXPECT_EQ(d.SetComplemented(nullptr), 14);
    // The three refusals kept the earlier two-character record.
    EXPECT_EQ(d.length, 2);
    EXPECT_EQ(d.SetComplemented(""), 0);
    EXPECT_TRUE(d.IsEmpty());
}

TEST(PasswordDigest, ValidateAndMask)
{
    cPasswordDigest d = Digest("pw", false);
    EXPECT_EQ(d.Validate(), 0);
    d.kind = 3;
    EXPECT_EQ(d.Validate(), 15);
    d.kind = 1;
    d.length = 33;
    EXPECT_EQ(d.Validate(), 16);
    d.length = 32;

    char out[20];
    // Room of 8 gives seven stars plus the terminator; 16 caps the count when the room is larger.
    EXPECT_STREQ(d.FormatMasked(out, 8, 16), "*******");
    EXPECT_STREQ(d.FormatMasked(out, sizeof out, 16), "****************");
    std::memset(out, 'z', sizeof out);
    // Zero room writes nothing and returns the area; a null area gives null.
    EXPECT_EQ(d.FormatMasked(out, 0, 16), out);
    EXPECT_EQ(out[0], 'z');
    EXPECT_EQ(d.FormatMasked(nullptr, 8, 16), nullptr);
    d.Clear();
    EXPECT_STREQ(d.FormatMasked(out, sizeof out, 16), "");
    ASSERT_EQ(d.SetComplemented("pw"), 0);
    // A complement-kind record is exported masked even with masking off.
    EXPECT_STREQ(d.FormatForExport(out, sizeof out, false, 16), "****************");
}

TEST(PasswordDigest, StoredFormStaysTheSameFromBuildToBuild)
{
    // Kind 1 digests in stored files depend on the filler of the default build.
    EXPECT_EQ(Value(Digest("ADMIN", false)), Value(Digest("admin", true)));
    EXPECT_EQ(Value(Digest("ADMIN", false)), "456c7724d83c1c694c910731ab4406c794c634d8c94f2917915765ba8a0be7e3");
}

TEST(Complement, CopyIsBoundedByTheOutputSize)
{
    const uint8_t in[5] = {0x00, 0xFF, 0x0F, 'a', 'b'};
    uint8_t out[5] = {1, 1, 1, 1, 1};
    uint32_t size = 3;
    // Size 3 limits the copy: 0x00 becomes 0xFF, 0xFF becomes 0x00, 0x0F becomes 0xF0, out[3]
    // keeps its 1, and size reports 3.
    EXPECT_EQ(ValComplementCopy(in, 5, out, &size), 3u);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x00);
    EXPECT_EQ(out[2], 0xF0);
    EXPECT_EQ(out[3], 1);
    size = 10;
    // With room for 10, only the 5 input bytes are copied.
    EXPECT_EQ(IkeComplementCopy(in, 5, out, &size), 5u);
    EXPECT_EQ(size, 5u);
    // Complementing twice restores the input.
    ValComplementInPlace(out, 5);
    EXPECT_EQ(std::memcmp(out, in, 5), 0);
    EXPECT_EQ(ValComplementByte(0x5A), 0xA5);
}

} // namespace
