#pragma once

#include "key_pins.h"
#include "p256.h"
#include "records/vault_contents.h"
#include "records/vault_entry.h"
#include "records/vault_state.h"
#include "records/write_records.h"
#include "symmetric_key.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace VaultCrypto {

class DecryptCache;
class Decryption;

// The 37-character text sealed into the interoperability fixture by its maker.
inline constexpr std::string_view expectedFixtureText = "NORV Vault interoperability fixture 1";

inline constexpr std::string_view acceptedKdfName = "pbkdf2-sha256";
inline constexpr std::int64_t minimumIterations = 600000;
inline constexpr std::int64_t maximumIterations = 10000000;

// The unlocked key material of one user. Immutable but for what decrypt keeps for the next decryption;
// copies share the same keys and that memory, and may be used from any thread.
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

    // Opens every category name and item of the state that this user can open, files each entry under its
    // category's name and sorts both lists for display (localized order of the current locale). Items
    // and categories that do not open are left out; the items among them are counted as unavailable.
    // Throws InvalidCiphertext, before opening anything, for a state of another user or key record, and
    // Cancelled when `stop` is requested (checked before each category and each item).
    //
    // The work is spread over the processors, on threads of its own besides the calling one. What a
    // decryption opens is kept, shared by this session's copies, until the next one that completes: a
    // record whose inputs are unchanged since then is not opened again (items: id, key epoch, version,
    // ciphertext and wrap; categories: id, key epoch, sealed name and wrap), nor indexed again while its
    // category name and the locale stay the same. The kept plaintext is wiped when the last copy of the
    // session goes.
    VaultContents decrypt(const VaultState& state, std::stop_token stop = {}) const;

    // Encrypts a new item for every recipient, one of whom must be this user with this session's key.
    // Pins each recipient's key fingerprint in the user's key pins; throws KeyChanged when a recipient's key
    // differs from its pin. Throws InvalidCiphertext for a missing self or a public key that is not base64;
    // KeyParseError, AuthenticationFailure and Json::DecodingError pass through.
    NewVaultItem newItem(const VaultEntry::Content& content, const std::vector<VaultRecipient>& recipients,
                         const std::optional<std::string>& encryptedPins) const;

    // Encrypts a new category name, taken as given, for this user alone.
    NewVaultCategory newCategory(std::string_view name) const;

    // The user's key pins; none sealed gives none. Failures to open or decode pass through.
    KeyPins openPins(const std::optional<std::string>& encryptedPins) const;

    // True when the wrapped item key opens the ciphertext to the expected fixture text under the item's
    // binding, and the binding of the next version is refused.
    bool verifyFixture(std::string_view id, std::string_view ciphertext, std::string_view keyWrap) const;

    const SymmetricKey& userKey() const { return *userKey_; }
    const PrivateKey& privateKey() const { return privateKey_; }

private:
    friend class Decryption;

    std::string userID_;
    VaultState::Keys keys_;
    std::shared_ptr<const SymmetricKey> userKey_;
    PrivateKey privateKey_;
    std::shared_ptr<DecryptCache> decrypted_;
};

} // namespace VaultCrypto
