/*
 * Checks the MD5 and SHA-256 classes through their shared cHash_Base interface. Init, Update and
 * Final are compared against known digests, and the digest sizes are checked. Splitting the input
 * at any point must give the digest of the whole, and so must carrying a running state over with
 * CopyFrom. CopyFrom between the two classes must leave the target as it was. Results are compared
 * as lower-case hex.
 */
#include "common/crypto/hash.h"
#include "hex_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Digest(cHash_Base& h, const std::string& text)
{
    // 32 bytes fits the larger digest; only GetDigestSize bytes become hex, and Init first lets
    // one object serve every vector.
    uint8_t out[32];
    h.Init();
    h.Update(text.data(), uint32_t(text.size()));
    h.Final(out);
    return ToHex(out, size_t(h.GetDigestSize()));
}

struct Vector {
    std::string text;
    const char* digest;
};

TEST(Md5, PublishedVectors)
{
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    cHash_MD5 h;
    EXPECT_EQ(h.GetDigestSize(), 16);
    for (const Vector& v : vectors)
        EXPECT_EQ(Digest(h, v.text), v.digest) << v.text;
}

TEST(Sha256, PublishedVectors)
{
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    cHash_SHA2_256 h;
    EXPECT_EQ(h.GetDigestSize(), 32);
    // The message shows only 20 characters because one vector is a million bytes long.
    for (const Vector& v : vectors)
        EXPECT_EQ(Digest(h, v.text), v.digest) << v.text.substr(0, 20);
}

// Feeding a message in two pieces at every split point, and continuing from a
// copy, gives the digest of the whole.
template <class THash>
void CheckPiecesAndCopies()
{
    std::string msg;
    // 150 characters span more than two 64-byte blocks, so split points fall before, on and after
    // each block boundary.
    for (int i = 0; i < 150; ++i)
        msg += char('A' + i % 26);
    THash whole;
    const std::string expect = Digest(whole, msg);
    for (size_t split = 0; split <= msg.size(); ++split) {
        // h is updated without Init, so a new object must already accept input; copy continues
        // from h's state and gets only the rest.
        THash h, copy;
        h.Update(msg.data(), uint32_t(split));
        copy.CopyFrom(h);
        copy.Update(msg.data() + split, uint32_t(msg.size() - split));
        uint8_t out[32];
        copy.Final(out);
        ASSERT_EQ(ToHex(out, size_t(copy.GetDigestSize())), expect) << split;
    }
}

TEST(Hash, PiecesAndCopiesGiveTheSameDigest)
{
    CheckPiecesAndCopies<cHash_MD5>();
    CheckPiecesAndCopies<cHash_SHA2_256>();
}

TEST(Hash, CopyFromAnotherClassChangesNothing)
{
    cHash_MD5 md5;
    cHash_SHA2_256 sha;
    sha.Update("xyz", 3);
    md5.Update("abc", 3);
    // Copying a SHA-256 state into an MD5 object changes nothing: the result is still MD5 of abc,
    // as in the vectors above.
    md5.CopyFrom(sha);
    uint8_t out[16];
    md5.Final(out);
    EXPECT_EQ(ToHex(out, 16), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
