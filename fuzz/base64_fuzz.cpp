// Strict base64: a text that decodes is the one encoding of its bytes, and any bytes encode to a text
// that decodes back to them.
#include "crypto/base64.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = inputText(data, size);
    if (const auto bytes = VaultCrypto::base64Decode(text);
        bytes && VaultCrypto::base64Encode(*bytes) != text) {
        std::abort();
    }
    const auto roundTrip = VaultCrypto::base64Decode(VaultCrypto::base64Encode({data, size}));
    if (!roundTrip || !std::equal(roundTrip->begin(), roundTrip->end(), data, data + size) ||
        roundTrip->size() != size) {
        std::abort();
    }
    return 0;
}
