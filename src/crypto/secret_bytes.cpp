/*
 * Implements the wiping buffer: destruction, move assignment, truncation and clearing overwrite
 * the bytes before the vector lets go of them.
 */
#include "secret_bytes.h"

#include <openssl/crypto.h>
#include <utility>

namespace VaultCrypto {

void wipe(void* data, std::size_t size)
{
    if (size != 0) {
        OPENSSL_cleanse(data, size);
    }
}

SecretBytes::SecretBytes(std::size_t size)
    : bytes_(size)
{
}

SecretBytes::SecretBytes(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.begin(), bytes.end())
{
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, {}))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    // Assigning to itself would otherwise clear the very bytes to be kept.
    if (this != &other) {
        clear();
        bytes_ = std::exchange(other.bytes_, {});
    }
    return *this;
}

SecretBytes::~SecretBytes()
{
    clear();
}

void SecretBytes::truncate(std::size_t size)
{
    if (size < bytes_.size()) {
        // A smaller resize keeps the allocation, so an unwiped tail would stay in memory.
        wipe(bytes_.data() + size, bytes_.size() - size);
        bytes_.resize(size);
    }
}

void SecretBytes::clear()
{
    // Wiping relies on the vector's size, which is zero after the clear below.
    wipe(bytes_);
    bytes_.clear();
    bytes_.shrink_to_fit();
}

} // namespace VaultCrypto
