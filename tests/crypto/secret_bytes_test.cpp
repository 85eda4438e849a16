/*
 * Checks the two containers for key bytes: a move takes the bytes away from the source, truncating
 * keeps the front, and a symmetric key can be built from exactly 32 bytes.
 */
#include "crypto/errors.h"
#include "crypto/secret_bytes.h"
#include "crypto/symmetric_key.h"

#include <array>
#include <gtest/gtest.h>

using namespace VaultCrypto;

TEST(SecretBytes, MovingTransfersTheBytesAndEmptiesTheSource)
{
    const std::array<std::uint8_t, 3> raw{1, 2, 3};
    SecretBytes source(raw);
    SecretBytes target = std::move(source);
    EXPECT_TRUE(source.empty());
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target.data()[2], 3);
}

TEST(SecretBytes, TruncateKeepsThePrefix)
{
    SecretBytes bytes(std::array<std::uint8_t, 4>{9, 8, 7, 6});
    bytes.truncate(2);
    EXPECT_EQ(bytes.text(), std::string_view("\x09\x08", 2));
}

TEST(SymmetricKey, AcceptsOnly32Bytes)
{
    // One byte more than a key has, so that first(31), the whole 33 and first(32) probe the
    // accepted length from both sides.
    const std::array<std::uint8_t, 33> raw{};
    EXPECT_THROW(SymmetricKey(std::span(raw).first(31)), InvalidCiphertext);
    EXPECT_THROW(SymmetricKey(std::span(raw)), InvalidCiphertext);
    EXPECT_NO_THROW(SymmetricKey(std::span(raw).first(32)));
}

TEST(SymmetricKey, MovedFromKeyIsZeroed)
{
    SymmetricKey key = SymmetricKey::random();
    // Copied out before the move, because afterwards key still reports 32 bytes but they are all
    // zero.
    const auto original = std::vector(key.bytes().begin(), key.bytes().end());
    SymmetricKey moved = std::move(key);
    EXPECT_EQ(std::vector(moved.bytes().begin(), moved.bytes().end()), original);
    EXPECT_EQ(std::vector(key.bytes().begin(), key.bytes().end()), std::vector<std::uint8_t>(32, 0));
}
