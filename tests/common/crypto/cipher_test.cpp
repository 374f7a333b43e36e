/*
 * Checks a 16-byte block cipher against known answers for 16-, 24- and 32-byte keys, then the
 * modes built on the same key and IV state: ECB and CBC over whole blocks, CTR with a big-endian
 * counter, and a padded form whose stored length records the pad. SetKey must succeed before any
 * mode runs, while SetIv works on its own. CBC and CTR carry the IV forward from call to call, so
 * each round trip sets it again first. The built-in-key cipher is compared with the plain one
 * keyed from its key block, and the key and text copy helpers are checked for the room they
 * demand.
 */
#include "common/crypto/cipher.h"
#include "hex_util.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Plaintext shared by the keyed vectors.
const std::string kVectorPlain = "02132435465768798a9bacbdcedfe0f1";

// The EXPECT fails the calling test if a key of this hex is refused, so every case also checks
// that its key length is accepted.
cCipher_Rc6 Keyed(const std::string& keyHex)
{
    cCipher_Rc6 c;
    const auto key = FromHex(keyHex);
    EXPECT_TRUE(c.SetKey(key.data(), uint32_t(key.size())));
    return c;
}

// Enciphers exactly one 16-byte block and returns it as 32 hex digits; block must hold at least 16
// bytes.
std::string EncryptOne(const cCipher_Base& c, const std::vector<uint8_t>& block)
{
    uint8_t out[16];
    c.EncryptBlock(block.data(), out);
    return ToHex(out, 16);
}

TEST(Rc6, PublishedVectors)
{
    struct Vector {
        const char* key;
        std::string plain;
        const char* cipher;
    } vectors[] = {
        {"00000000000000000000000000000000", std::string(32, '0'),
         "8fc3a53656b1f778c129df4e9848a41e"},
        {"0123456789abcdef0112233445566778", kVectorPlain, "524e192f4715c6231f51f6367ea43f18"},
        {"000000000000000000000000000000000000000000000000", std::string(32, '0'),
         "6cd61bcb190b30384e8a3f168690ae82"},
        {"0123456789abcdef0112233445566778899aabbccddeeff0", kVectorPlain,
         "688329d019e505041e52e92af95291d4"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         std::string(32, '0'), "8f5fbd0510d15fa893fa3fda6e857ec2"},
        {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe", kVectorPlain,
         "c8241816f0d7e48920ad16a1674e5d48"},
    };
    // Each vector runs both ways: the cipher text must match, and deciphering it must give the
    // plaintext back.
    for (const Vector& v : vectors) {
        const cCipher_Rc6 c = Keyed(v.key);
        EXPECT_EQ(EncryptOne(c, FromHex(v.plain)), v.cipher) << v.key;
        const auto ct = FromHex(v.cipher);
        uint8_t back[16];
        c.DecryptBlock(ct.data(), back);
        EXPECT_EQ(ToHex(back, 16), v.plain) << v.key;
    }
}

TEST(Rc6, KeyLengthsFallToTheNextShorterSize)
{
    const std::string key40 = "0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe"
                              "a1a2a3a4a5a6a7a8";
    const auto plain = FromHex(kVectorPlain);
    struct Case {
        size_t bytes, sameAs;
    } cases[] = {{20, 16}, {23, 16}, {31, 24}, {40, 32}};
    // A key length between the sizes is cut to the next shorter one: 20 and 23 bytes act as 16, 31
    // as 24 and 40 as 32, so the extra bytes have no effect.
    for (const Case& c : cases) {
        EXPECT_EQ(EncryptOne(Keyed(key40.substr(0, c.bytes * 2)), plain),
                  EncryptOne(Keyed(key40.substr(0, c.sameAs * 2)), plain))
            << c.bytes;
    }
    // A key shorter than 16 bytes acts as if padded with zero bytes to 16: 5 given bytes match the
    // same 5 followed by 11 zero bytes.
    EXPECT_EQ(EncryptOne(Keyed("0102030405"), plain),
              EncryptOne(Keyed("0102030405" + std::string(22, '0')), plain));

    cCipher_Rc6 c;
    // A null key is refused and leaves the cipher unkeyed, yet the key size still reads 128 bits.
    EXPECT_FALSE(c.SetKey(nullptr, 16));
    EXPECT_FALSE(c.IsKeyed());
    EXPECT_EQ(c.GetKeyBits(), 128);
}

TEST(Cipher, NothingRunsBeforeAKeyOrWithoutBuffers)
{
    cCipher_Rc6 c;
    uint8_t in[32] = {}, out[33];
    uint32_t size = sizeof out;
    // Every mode refuses to run before a key is set, while the IV can be set first.
    EXPECT_FALSE(c.EncryptEcb(in, 16, out, &size));
    EXPECT_FALSE(c.DecryptEcb(in, 16, out));
    EXPECT_FALSE(c.EncryptCbc(in, 16, out, &size));
    EXPECT_FALSE(c.DecryptCbc(in, 16, out));
    EXPECT_FALSE(c.CryptCtr(in, 16, out));
    EXPECT_FALSE(c.EncryptPadded(in, 16, out, &size));
    EXPECT_FALSE(c.DecryptPadded(in, 17, out, &size));
    EXPECT_TRUE(c.SetIv(in, 16));

    cCipher_Rc6 k = Keyed(std::string(32, '1'));
    // Once keyed, a null input, a zero length or a null output is still refused.
    EXPECT_FALSE(k.EncryptPadded(nullptr, 16, out, &size));
    EXPECT_FALSE(k.EncryptPadded(in, 0, out, &size));
    EXPECT_FALSE(k.DecryptPadded(in, 16, nullptr, &size));
    EXPECT_FALSE(k.CryptCtr(in, 16, nullptr));
}

TEST(Cipher, PaddedStoredLengthsAndRoundTrip)
{
    cCipher_Rc6 c = Keyed("000102030405060708090a0b0c0d0e0f");
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0xA0 + i);
    struct Case {
        uint32_t length, stored;
    } cases[] = {{1, 16}, {15, 16}, {16, 17}, {17, 32}, {24, 32}, {32, 33}, {33, 48}, {48, 49}};
    // The stored length rounds up to whole blocks when the length is not a multiple of 16, and is
    // the length plus one byte when it is: 15 gives 16, 16 gives 17, 33 gives 48. A room one byte
    // short is refused, and so is an output room one byte shorter than the plain length.
    for (const Case& k : cases) {
        uint8_t enc[64] = {}, dec[64] = {};
        uint32_t size = k.stored - 1;
        EXPECT_FALSE(c.EncryptPadded(data, k.length, enc, &size)) << k.length;
        size = k.stored;
        ASSERT_TRUE(c.EncryptPadded(data, k.length, enc, &size)) << k.length;
        EXPECT_EQ(size, k.stored);
        uint32_t outSize = k.length - 1;
        EXPECT_FALSE(c.DecryptPadded(enc, k.stored, dec, &outSize)) << k.length;
        outSize = sizeof dec;
        ASSERT_TRUE(c.DecryptPadded(enc, k.stored, dec, &outSize)) << k.length;
        EXPECT_EQ(outSize, k.length);
        EXPECT_EQ(std::memcmp(dec, data, k.length), 0) << k.length;
    }
}

TEST(Cipher, PaddedLastBlockCarriesThePadCount)
{
    cCipher_Rc6 c = Keyed("000102030405060708090a0b0c0d0e0f");
    uint8_t data[24] = {1, 2, 3}, enc[32], raw[32];
    uint32_t size = sizeof enc;
    ASSERT_TRUE(c.EncryptPadded(data, 24, enc, &size));
    // 24 bytes fill one block and 8 bytes of the next, so the raw last block ends with the pad
    // count 8.
    ASSERT_TRUE(c.DecryptEcb(enc, 32, raw));
    EXPECT_EQ(raw[31], 8);
}

TEST(Cipher, DecryptPaddedRefusesBadFormsAndPads)
{
    cCipher_Rc6 c = Keyed("000102030405060708090a0b0c0d0e0f");
    uint8_t out[64];
    uint32_t size;
    // A last block whose pad count is 0, 16 or 200 is refused, though the block itself deciphers.
    for (uint8_t pad : {uint8_t(0), uint8_t(16), uint8_t(200)}) {
        uint8_t block[16] = {}, enc[16];
        block[15] = pad;
        c.EncryptBlock(block, enc);
        size = sizeof out;
        EXPECT_FALSE(c.DecryptPadded(enc, 16, out, &size)) << int(pad);
    }
    uint8_t junk[33] = {};
    // Lengths that are neither whole blocks nor whole blocks plus one byte are refused.
    for (uint32_t len : {1u, 2u, 15u, 18u, 20u, 31u}) {
        size = sizeof out;
        EXPECT_FALSE(c.DecryptPadded(junk, len, out, &size)) << len;
    }
    // Whole blocks plus a marker byte: the marker is ignored.
    junk[16] = 0x5C;
    size = sizeof out;
    // One block plus the marker comes back whole, with no pad count removed, so size is 16.
    EXPECT_TRUE(c.DecryptPadded(junk, 17, out, &size));
    EXPECT_EQ(size, 16u);
}

TEST(Cipher, IvIsCompletedWithZerosAndBounded)
{
    cCipher_Rc6 c;
    uint8_t iv[17], got[16];
    std::memset(iv, 0xAB, sizeof iv);
    // More than 16 IV bytes are refused; 4 bytes fill the start and the rest is zero. GetIv needs
    // room for all 16 bytes and reports 16 even when given 20.
    EXPECT_FALSE(c.SetIv(iv, 17));
    ASSERT_TRUE(c.SetIv(iv, 4));
    uint32_t size = 15;
    EXPECT_FALSE(c.GetIv(got, &size));
    size = 20;
    ASSERT_TRUE(c.GetIv(got, &size));
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(ToHex(got, 16), "abababab000000000000000000000000");
}

TEST(Cipher, CounterCarriesBigEndianAndRoundTrips)
{
    cCipher_Rc6 c = Keyed("000102030405060708090a0b0c0d0e0f");
    const auto iv = FromHex("000000000000000000000000007fffff");
    ASSERT_TRUE(c.SetIv(iv.data(), 16));
    uint8_t data[40], enc[40], dec[40];
    for (int i = 0; i < 40; ++i)
        data[i] = uint8_t(i * 3);
    // 40 bytes use three counter blocks, the last only half used, so the counter ends at 0x7fffff
    // + 3 = 0x800002, the carry running into the next byte up.
    ASSERT_TRUE(c.CryptCtr(data, 40, enc));
    uint8_t now[16];
    uint32_t size = 16;
    c.GetIv(now, &size);
    EXPECT_EQ(ToHex(now, 16), "00000000000000000000000000800002");

    // The first block is the data XOR the enciphered counter.
    uint8_t stream[16];
    c.EncryptBlock(iv.data(), stream);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(enc[i], data[i] ^ stream[i]);

    ASSERT_TRUE(c.SetIv(iv.data(), 16));
    // Setting the IV again restarts the counter, so DecryptCtr over the same bytes gives the data
    // back.
    ASSERT_TRUE(c.DecryptCtr(enc, 40, dec));
    EXPECT_EQ(std::memcmp(dec, data, 40), 0);

    // An all-ones counter wraps to all zeros, and even a one-byte call uses up a whole counter
    // block.
    const auto top = FromHex("ffffffffffffffffffffffffffffffff");
    c.SetIv(top.data(), 16);
    c.CryptCtr(data, 1, enc);
    c.GetIv(now, &size);
    EXPECT_EQ(ToHex(now, 16), std::string(32, '0'));
}

TEST(Cipher, CbcChainsAcrossCallsAndDecryptsInPlace)
{
    cCipher_Rc6 c = Keyed("000102030405060708090a0b0c0d0e0f");
    const auto iv = FromHex("0f0e0d0c0b0a09080706050403020100");
    uint8_t data[48], whole[48], parts[48];
    for (int i = 0; i < 48; ++i)
        data[i] = uint8_t(i);
    uint32_t size = 48;
    // One call and two calls give the same bytes, so the second call continues the chain from the
    // last block of the first.
    c.SetIv(iv.data(), 16);
    ASSERT_TRUE(c.EncryptCbc(data, 48, whole, &size));
    c.SetIv(iv.data(), 16);
    size = 16;
    ASSERT_TRUE(c.EncryptCbc(data, 16, parts, &size));
    size = 32;
    ASSERT_TRUE(c.EncryptCbc(data + 16, 32, parts + 16, &size));
    EXPECT_EQ(std::memcmp(whole, parts, 48), 0);

    // Identical plain blocks give different cipher blocks.
    uint8_t same[32] = {}, enc[32];
    size = 32;
    c.EncryptCbc(same, 32, enc, &size);
    EXPECT_NE(std::memcmp(enc, enc + 16, 16), 0);

    // Decryption starts again from the IV and may write into its own input; 20 bytes are not whole
    // blocks and are refused.
    c.SetIv(iv.data(), 16);
    ASSERT_TRUE(c.DecryptCbc(whole, 48, whole));
    EXPECT_EQ(std::memcmp(whole, data, 48), 0);
    EXPECT_FALSE(c.DecryptCbc(whole, 20, whole));
}

TEST(Cipher, EcbCompletesThePartialBlockAndStopsWhenFull)
{
    cCipher_Rc6 c = Keyed("000102030405060708090a0b0c0d0e0f");
    uint8_t data[20] = {9, 8, 7}, out[32], block[16] = {};
    std::memcpy(block, data + 16, 4);
    uint32_t size = 32;
    // 20 bytes are stored as two blocks, the last four bytes completed with zeros, as the block
    // compared below shows.
    ASSERT_TRUE(c.EncryptEcb(data, 20, out, &size));
    EXPECT_EQ(size, 32u);
    uint8_t expect[16];
    c.EncryptBlock(block, expect);
    EXPECT_EQ(std::memcmp(out + 16, expect, 16), 0);

    uint8_t small[32];
    std::memset(small, 0xEE, sizeof small);
    // With room for 31 bytes only the first whole block fits: the call fails but writes that
    // block, reports 16, and leaves the next byte untouched.
    size = 31;
    EXPECT_FALSE(c.EncryptEcb(data, 20, small, &size));
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(std::memcmp(small, out, 16), 0);
    EXPECT_EQ(small[16], 0xEE);

    uint8_t dec[32];
    ASSERT_TRUE(c.DecryptEcb(out, 32, dec));
    EXPECT_EQ(std::memcmp(dec, data, 20), 0);
    // Deciphering takes whole blocks only.
    EXPECT_FALSE(c.DecryptEcb(out, 20, dec));
}

TEST(InternalCipher, UsesTheBuiltInKeyAndRefusesOthers)
{
    // The built-in cipher is keyed on construction and refuses any other key; it enciphers like
    // the plain cipher keyed with the first 32 of the 47 bytes of its key block.
    cCipher_Internal internal;
    EXPECT_TRUE(internal.IsKeyed());
    const uint8_t other[16] = {1};
    EXPECT_FALSE(internal.SetKey(other, 16));

    const uint8_t* blob = nullptr;
    uint32_t blobLen = 0;
    CipherInternalKeyBlob(&blob, &blobLen);
    ASSERT_EQ(blobLen, 47u);
    cCipher_Rc6 reference;
    reference.SetKey(blob, 32);
    const uint8_t block[16] = {0x42};
    uint8_t a[16], b[16];
    internal.EncryptBlock(block, a);
    reference.EncryptBlock(block, b);
    EXPECT_EQ(std::memcmp(a, b, 16), 0);

    uint8_t data[5] = {'1', '2', '3', '4', '5'}, enc[16], dec[16];
    uint32_t size = sizeof enc;
    ASSERT_TRUE(internal.EncryptPadded(data, 5, enc, &size));
    size = sizeof dec;
    // A separate instance deciphers what the first one made, since both hold the same built-in
    // key; 5 bytes take one stored block of 16.
    ASSERT_TRUE(cCipher_Internal().DecryptPadded(enc, 16, dec, &size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(dec, data, 5), 0);
}

TEST(InternalCipher, StoredFormStaysTheSameFromBuildToBuild)
{
    // Stored keys and PINs depend on the built-in key of the default build.
    const uint8_t data[5] = {'1', '2', '3', '4', '5'};
    // Any change to the built-in key or to the padded form changes this block, so it is checked
    // against a fixed value.
    uint8_t enc[16];
    uint32_t size = sizeof enc;
    ASSERT_TRUE(cCipher_Internal().EncryptPadded(data, 5, enc, &size));
    EXPECT_EQ(ToHex(enc, 16), "dfedd5721f1c83981ca5d8185f25c7ee");
}

TEST(InternalCipher, LoadsTheKeyBlockInPieces)
{
    const uint8_t* blob = nullptr;
    uint32_t blobLen = 0;
    CipherInternalKeyBlob(&blob, &blobLen);
    uint8_t key[100];
    // Loading into 100 bytes repeats the 47-byte block: bytes 0 to 46, 47 to 93, then its first 6
    // bytes.
    EXPECT_EQ(CipherLoadInternalKey(key, sizeof key), 1);
    EXPECT_EQ(std::memcmp(key, blob, 47), 0);
    EXPECT_EQ(std::memcmp(key + 47, blob, 47), 0);
    EXPECT_EQ(std::memcmp(key + 94, blob, 6), 0);
}

TEST(CryptKeys, CopyFunctionsCheckTheirRoom)
{
    uint8_t key[40];
    char text[60];
    uint32_t size = 32;
    // Returns 1 for too little room (32), 2 for a null buffer and 0 on success, after which size
    // reads 33.
    EXPECT_EQ(CryptGetDefaultKey(key, &size), 1);
    EXPECT_EQ(CryptGetDefaultKey(nullptr, &size), 2);
    size = 40;
    EXPECT_EQ(CryptGetDefaultKey(key, &size), 0);
    EXPECT_EQ(size, 33u);

    size = 33;
    // The description has 33 characters and needs one more byte of room: 33 is refused, 34
    // accepted, and size then reports the 33 characters.
    EXPECT_EQ(CryptGetDefaultKeyDesc(text, &size), 1);
    size = 34;
    EXPECT_EQ(CryptGetDefaultKeyDesc(text, &size), 0);
    EXPECT_EQ(size, 33u);
    EXPECT_STREQ(text, "Default_encryption/decryption_key");

    size = 47;
    // The filler text is 48 characters: a room of 47 is refused and 48 accepted, and every copied
    // byte must be printable ASCII, 32 to 126.
    EXPECT_EQ(CryptGetFillerText(text, &size), 1);
    size = 48;
    EXPECT_EQ(CryptGetFillerText(text, &size), 0);
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(std::memcmp(text, CryptFillerText(), 48), 0);
    EXPECT_EQ(std::strlen(CryptFillerText()), 48u);
    for (int i = 0; i < 48; ++i)
        EXPECT_TRUE(text[i] >= 32 && text[i] <= 126);
}

} // namespace
