// Sealed boxes and key wraps as they arrive, opened with fixed keys: each input opens or fails with one of
// the errors the primitives promise (bad form, failed authentication, a key that does not parse).
#include "crypto/base64.h"
#include "crypto/errors.h"
#include "crypto/p256.h"
#include "crypto/primitives.h"
#include "fuzz_input.h"

#include <array>

namespace {

constexpr std::string_view binding = "item/73c98c3b-1f78-405b-9cb6-ab2dcb368e05/1/1";
constexpr std::string_view wrapBinding =
    "wrap/item/73c98c3b-1f78-405b-9cb6-ab2dcb368e05/1/22acc37a-ff21-4298-87c1-3850bee5c68a/1";

template <typename Open> void expectKnownFailures(Open open)
{
    try {
        open();
    } catch (const VaultCrypto::InvalidCiphertext&) {
    } catch (const VaultCrypto::AuthenticationFailure&) {
    } catch (const VaultCrypto::KeyParseError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const VaultCrypto::SymmetricKey key(std::array<std::uint8_t, 32>{1, 2, 3, 4, 5, 6, 7, 8});
    static const VaultCrypto::PrivateKey privateKey = VaultCrypto::PrivateKey::generateCompactRepresentable();

    const std::string_view text = inputText(data, size);
    expectKnownFailures([&] { VaultCrypto::open(text, key, binding); });
    expectKnownFailures([&] { VaultCrypto::open(VaultCrypto::base64Encode({data, size}), key, binding); });
    expectKnownFailures([&] { VaultCrypto::unwrap(text, privateKey, wrapBinding); });
    return 0;
}
