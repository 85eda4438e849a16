#pragma once

#include "secret_bytes.h"

#include <string_view>

namespace VaultCrypto {

// The UTF-8 bytes of the text in Unicode normalization form KC; every intermediate buffer is zeroed.
SecretBytes normalizeNfkc(std::string_view text);

} // namespace VaultCrypto
