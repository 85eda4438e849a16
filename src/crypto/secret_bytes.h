#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VaultCrypto {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Overwrites memory in a way the optimizer cannot drop.
void wipe(void* data, std::size_t size);
inline void wipe(std::string& text)
{
    wipe(text.data(), text.size());
}
inline void wipe(Bytes& bytes)
{
    wipe(bytes.data(), bytes.size());
}

// An owning byte buffer for secret material: fixed size once made, zeroed when destroyed, never copied
// implicitly (copies of secrets are how they leak).
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size);
    explicit SecretBytes(std::span<const std::uint8_t> bytes);
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes();

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::span<const std::uint8_t> view() const { return bytes_; }
    std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

    // Keeps the first `size` bytes; the cut tail is zeroed first.
    void truncate(std::size_t size);
    void clear();

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace VaultCrypto
