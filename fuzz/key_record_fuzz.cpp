// A user's key record as the backend sends it: the JSON decodes or fails with Json::DecodingError, and its
// public key then parses, or fails with the errors the unlock reports, the way the unlock reads it.
#include "crypto/base64.h"
#include "crypto/errors.h"
#include "crypto/p256.h"
#include "crypto/primitives.h"
#include "fuzz_input.h"
#include "records/json_fields.h"
#include "records/vault_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VaultState::Keys keys;
    try {
        keys = VaultState::Keys::fromJson(Json::parse(inputText(data, size)));
    } catch (const Json::DecodingError&) {
        return 0;
    }
    VaultCrypto::base64Decode(keys.kdf.salt);
    VaultCrypto::base64Decode(keys.encryptedPrivateKey);
    VaultCrypto::base64Decode(keys.masterWrappedKey);
    try {
        VaultCrypto::fingerprint(keys.publicKey);
        VaultCrypto::PublicKey::fromBase64(keys.publicKey).x963();
    } catch (const VaultCrypto::InvalidCiphertext&) {
    } catch (const VaultCrypto::KeyParseError&) {
    }
    return 0;
}
