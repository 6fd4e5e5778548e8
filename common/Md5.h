// MD5 message digests (RFC 1321).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kMd5DigestSize = 16;

struct MD5Context
{
    uint32_t state[4];
    uint64_t bitCount;
    uint8_t block[64];
};

void MD5Init(MD5Context* context);
void MD5Update(MD5Context* context, const void* bytes, size_t length);
// Writes the digest and clears the context.
void MD5Final(uint8_t digest[kMd5DigestSize], MD5Context* context);

// The digest of one run of bytes.
void MD5Digest(const void* bytes, size_t length, uint8_t digest[kMd5DigestSize]);
