/*
 * Checks HKDF with SHA-256 against published vectors. Inputs and expected output are written as
 * hex text, turned into bytes by a small helper, and compared with the 32 bytes of the derived
 * key.
 */
#include "crypto/hkdf.h"
#include "crypto/secret_bytes.h"

#include <gtest/gtest.h>

using namespace VaultCrypto;

namespace {

// Reads two digits per byte, so "0b0c" gives 0x0b and 0x0c. An odd last digit is ignored, and
// std::stoi throws when a pair does not start with a hex digit.
Bytes hex(std::string_view text)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace

// RFC 5869, appendix A, test cases 1 and 2: the output is the first 32 bytes of the listed OKM.
TEST(Hkdf, MatchesTheRfcTestVectors)
{
    struct Vector {
        std::string ikm;
        std::string salt;
        std::string info;
        std::string okm;
    };
    const std::vector<Vector> vectors = {
        {"0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b", "000102030405060708090a0b0c", "f0f1f2f3f4f5f6f7f8f9",
         "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262728292a2b2c2d2e2f"
         "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e4f",
         "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d7e7f808182838485868788898a8b8c8d8e8f"
         "909192939495969798999a9b9c9d9e9fa0a1a2a3a4a5a6a7a8a9aaabacadaeaf",
         "b0b1b2b3b4b5b6b7b8b9babbbcbdbebfc0c1c2c3c4c5c6c7c8c9cacbcccdcecfd0d1d2d3d4d5d6d7d8d9dadbdcdddedf"
         "e0e1e2e3e4e5e6e7e8e9eaebecedeeeff0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
         "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c"},
    };
    for (const auto& vector : vectors) {
        // Kept in a variable because the view below takes pointer and size from the same buffer.
        // The explicit size makes the view independent of a terminating zero.
        const Bytes info = hex(vector.info);
        const SymmetricKey key =
            hkdfSha256(hex(vector.ikm), hex(vector.salt),
                       std::string_view(reinterpret_cast<const char*>(info.data()), info.size()));
        // HKDF produces its output in blocks from the front, so a 32-byte result equals the start
        // of a longer one. The comparison covers the lengths as well.
        EXPECT_TRUE(std::ranges::equal(key.bytes(), hex(vector.okm))) << vector.okm;
    }
}
