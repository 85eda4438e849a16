/*
 * Unlocks a user's key record as a chain: the password and salt give the master key, which opens
 * the user key, which opens the private key, which later unwraps item and category keys. Each
 * ciphertext is opened with a binding text that names its purpose and owner. A failure at one link
 * throws, so no half-unlocked session exists.
 */
#include "session.h"

#include "base64.h"
#include "decrypt_cache.h"
#include "errors.h"
#include "primitives.h"

namespace VaultCrypto {
namespace {

void checkParameters(const VaultState::Keys& keys)
{
    // The upper bound also keeps the later narrowing of the count to 32 bits lossless.
    if (keys.kdf.name != acceptedKdfName || keys.kdf.iterations < minimumIterations ||
        keys.kdf.iterations > maximumIterations || keys.keyVersion < 1) {
        throw InvalidCiphertext();
    }
}

SymmetricKey openUserKey(const std::string& userID, const VaultState::Keys& keys, std::string_view password)
{
    const auto salt = base64Decode(keys.kdf.salt);
    if (!salt) {
        throw InvalidCiphertext();
    }
    const SymmetricKey masterKey = derive(password, *salt, static_cast<std::uint32_t>(keys.kdf.iterations));
    const SecretBytes userKey = open(keys.masterWrappedKey, masterKey, "user-key/master/" + userID);
    return SymmetricKey(userKey.view());
}

PrivateKey openPrivateKey(const std::string& userID, const VaultState::Keys& keys,
                          const SymmetricKey& userKey)
{
    const SecretBytes der = open(keys.encryptedPrivateKey, userKey,
                                 "private-key/" + userID + "/" + std::to_string(keys.keyVersion));
    return PrivateKey::fromDer(der.view());
}

PrivateKey unlockPrivateKey(const std::string& userID, const VaultState::Keys& keys,
                            const SymmetricKey& userKey)
{
    PrivateKey privateKey = openPrivateKey(userID, keys, userKey);
    const PublicKey stored = PublicKey::fromBase64(keys.publicKey);
    // Compares the decoded keys, not their base64 text. Senders wrap to the stored public key, so
    // a private key that opens but belongs to another pair is refused.
    if (privateKey.publicKey().x963() != stored.x963()) {
        throw InvalidCiphertext();
    }
    return privateKey;
}

} // namespace

// Initializers run in the order the members are declared, and each needs the ones before it: the
// parameters are checked before the costly derivation, and userKey_ must exist before it can open
// the private key.
Session::Session(std::string userID, const VaultState::Keys& keys, std::string_view password)
    : userID_(std::move(userID))
    , keys_((checkParameters(keys), keys))
    , userKey_(std::make_shared<const SymmetricKey>(openUserKey(userID_, keys_, password)))
    , privateKey_(unlockPrivateKey(userID_, keys_, *userKey_))
    , decrypted_(std::make_shared<DecryptCache>())
{
}

SymmetricKey Session::unwrap(std::string_view keyWrap, std::string_view resource) const
{
    // Resource "item/a/1" for user u at key version 2 gives "wrap/item/a/1/u/2", the same text
    // that wrapBinding builds for sealing.
    std::string binding = "wrap/";
    binding += resource;
    binding += "/" + userID_ + "/" + std::to_string(keys_.keyVersion);
    return VaultCrypto::unwrap(keyWrap, privateKey_, binding);
}

bool Session::verifyFixture(std::string_view id, std::string_view ciphertext, std::string_view keyWrap) const
{
    const std::string item = "item/" + std::string(id) + "/1";
    try {
        const SymmetricKey itemKey = unwrap(keyWrap, item);
        if (open(ciphertext, itemKey, item + "/1").text() != expectedFixtureText) {
            return false;
        }
        try {
            // Here success is the failure: a ciphertext of version 1 that also opens as version 2
            // would not be tied to its version. The expected exception yields true.
            open(ciphertext, itemKey, item + "/2");
            return false;
        } catch (const std::exception&) {
            return true;
        }
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace VaultCrypto
