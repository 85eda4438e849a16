/*
 * Keeps a 32-byte key in a fixed array and overwrites it on destruction and on moves.
 */
#include "symmetric_key.h"

#include "errors.h"
#include "random.h"
#include "secret_bytes.h"

#include <algorithm>

namespace VaultCrypto {

SymmetricKey::SymmetricKey(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != size) {
        throw InvalidCiphertext();
    }
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

// Moving an array copies its bytes, so without the explicit wipe the key would remain in the
// source.
SymmetricKey::SymmetricKey(SymmetricKey&& other) noexcept
    : bytes_(other.bytes_)
{
    wipe(other.bytes_.data(), size);
}

SymmetricKey& SymmetricKey::operator=(SymmetricKey&& other) noexcept
{
    if (this != &other) {
        bytes_ = other.bytes_;
        wipe(other.bytes_.data(), size);
    }
    return *this;
}

SymmetricKey::~SymmetricKey()
{
    wipe(bytes_.data(), size);
}

SymmetricKey SymmetricKey::random()
{
    // The temporary buffer zeroes itself on return, leaving the key only in the result.
    SecretBytes bytes = randomSecret(size);
    return SymmetricKey(bytes.view());
}

} // namespace VaultCrypto
