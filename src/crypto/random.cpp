/*
 * Turns bytes from OpenSSL's generator into plain buffers, self-wiping buffers, integers and
 * UUIDs. They all draw through fill, so a failed draw throws before a value is returned.
 */
#include "random.h"

#include "errors.h"

#include <cstdio>
#include <openssl/rand.h>

namespace VaultCrypto {
namespace {

void fill(std::uint8_t* data, std::size_t count)
{
    // A count of zero skips the call, since data() of an empty buffer may be null.
    if (count > 0 && RAND_bytes(data, static_cast<int>(count)) != 1) {
        throw InvalidCiphertext();
    }
}

} // namespace

Bytes randomBytes(std::size_t count)
{
    Bytes bytes(count);
    fill(bytes.data(), count);
    return bytes;
}

SecretBytes randomSecret(std::size_t count)
{
    SecretBytes bytes(count);
    fill(bytes.data(), count);
    return bytes;
}

std::uint32_t randomUInt32()
{
    std::uint8_t bytes[4];
    fill(bytes, sizeof bytes);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

std::string randomUuid()
{
    Bytes b = randomBytes(16);
    // The high bits carry the UUID version and variant: a byte 6 of 0xa7 becomes 0x47, a byte 8 of
    // 0xf3 becomes 0xb3.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

} // namespace VaultCrypto
