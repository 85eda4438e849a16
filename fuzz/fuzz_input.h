#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The fuzzer's input as text; decoders of outside input take any bytes.
inline std::string_view inputText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
