#pragma once

#include "p256.h"
#include "records/vault_state.h"
#include "symmetric_key.h"

#include <memory>
#include <string>
#include <string_view>

namespace VaultCrypto {

// The 37-character text sealed into the interoperability fixture by its maker.
inline constexpr std::string_view expectedFixtureText = "NORV Vault interoperability fixture 1";

inline constexpr std::string_view acceptedKdfName = "pbkdf2-sha256";
inline constexpr std::int64_t minimumIterations = 600000;
inline constexpr std::int64_t maximumIterations = 10000000;

// The unlocked key material of one user. Immutable; copies share the same keys and may be used from any
// thread.
class Session {
public:
    // Unlocks the key record with the master password. Throws InvalidCiphertext for unacceptable
    // parameters, bad base64, wrong sizes and a private key that does not match the public key;
    // AuthenticationFailure for a wrong password or a damaged record; KeyParseError for a key that
    // does not parse.
    Session(std::string userID, const VaultState::Keys& keys, std::string_view password);

    const std::string& userID() const { return userID_; }
    const VaultState::Keys& keys() const { return keys_; }

    // Opens a key wrapped to this user for `resource` ("item/<id>/<epoch>" or "category/<id>/<epoch>").
    SymmetricKey unwrap(std::string_view keyWrap, std::string_view resource) const;

    // True when the wrapped item key opens the ciphertext to the expected fixture text under the item's
    // binding, and the binding of the next version is refused.
    bool verifyFixture(std::string_view id, std::string_view ciphertext, std::string_view keyWrap) const;

    const SymmetricKey& userKey() const { return *userKey_; }
    const PrivateKey& privateKey() const { return privateKey_; }

private:
    std::string userID_;
    VaultState::Keys keys_;
    std::shared_ptr<const SymmetricKey> userKey_;
    PrivateKey privateKey_;
};

} // namespace VaultCrypto
