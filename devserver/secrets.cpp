/*
 * Makes random bearer tokens and the SHA-256 values by which tokens, secrets and PKCE verifiers
 * are stored or compared. Tokens and code challenges share one base64url encoder, so their text
 * fits into a URL without escaping.
 */
#include "secrets.h"

#include "crypto/base64.h"
#include "crypto/random.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace DevServer {
namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

Digest sha256(std::string_view text)
{
    Digest digest;
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

std::string base64url(std::span<const std::uint8_t> bytes)
{
    std::string text = VaultCrypto::base64Encode(bytes);
    for (char& c : text) {
        if (c == '+') {
            c = '-';
        } else if (c == '/') {
            c = '_';
        }
    }
    // Drops the padding: 32 bytes encode to 44 characters ending in one '=', which leaves 43. If
    // nothing but padding were there, npos + 1 wraps to 0 and the text becomes empty.
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

} // namespace

std::string newToken()
{
    return base64url(VaultCrypto::randomBytes(32));
}

std::string tokenHash(std::string_view token)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : sha256(token)) {
        // The high half comes first, so the byte 0xaf becomes "af".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

bool sameSecret(std::string_view a, std::string_view b)
{
    // Comparing digests keeps the time independent of the lengths as well as of the contents.
    const Digest left = sha256(a);
    const Digest right = sha256(b);
    return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string codeChallenge(std::string_view verifier)
{
    return base64url(sha256(verifier));
}

} // namespace DevServer
