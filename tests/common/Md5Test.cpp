#include "common/Md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Hex(const uint8_t digest[kMd5DigestSize])
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < kMd5DigestSize; ++i) {
        snprintf(pair, sizeof(pair), "%02x", digest[i]);
        text += pair;
    }
    return text;
}

struct Vector
{
    const char* message;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
constexpr Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890"
     "123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, AgreesWithTheVectorsOfRfc1321)
{
    for (const Vector& vector : kRfc1321) {
        uint8_t digest[kMd5DigestSize];
        MD5Digest(vector.message, strlen(vector.message), digest);
        EXPECT_EQ(Hex(digest), vector.digest) << '"' << vector.message << '"';
    }
}

TEST(Md5, PiecesGiveTheDigestOfTheWhole)
{
    // Pieces that straddle the 64-byte blocks and the 56-byte padding edge.
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>('A' + i % 50);
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 300u}) {
        uint8_t whole[kMd5DigestSize];
        MD5Digest(message.data(), length, whole);
        MD5Context context;
        MD5Init(&context);
        for (size_t at = 0; at < length; at += 7)
            MD5Update(&context, message.data() + at, std::min<size_t>(7, length - at));
        uint8_t pieces[kMd5DigestSize];
        MD5Final(pieces, &context);
        EXPECT_EQ(Hex(pieces), Hex(whole)) << length;
    }
}

TEST(Md5, FinalClearsTheContext)
{
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, "secret", 6);
    uint8_t digest[kMd5DigestSize];
    MD5Final(digest, &context);
    const MD5Context zero = {};
    EXPECT_EQ(memcmp(&context, &zero, sizeof(context)), 0);
}

} // namespace
