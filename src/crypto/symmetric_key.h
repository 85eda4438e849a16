#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace VaultCrypto {

// A 256-bit AES key. Zeroed when destroyed or moved from; copied only on purpose.
class SymmetricKey {
public:
    static constexpr std::size_t size = 32;

    // Throws InvalidCiphertext unless `bytes` holds exactly 32 bytes.
    explicit SymmetricKey(std::span<const std::uint8_t> bytes);
    SymmetricKey(SymmetricKey&& other) noexcept;
    SymmetricKey& operator=(SymmetricKey&& other) noexcept;
    SymmetricKey(const SymmetricKey&) = delete;
    SymmetricKey& operator=(const SymmetricKey&) = delete;
    ~SymmetricKey();

    static SymmetricKey random();
    SymmetricKey copy() const { return SymmetricKey(bytes()); }

    std::span<const std::uint8_t, size> bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, size> bytes_{};
};

} // namespace VaultCrypto
