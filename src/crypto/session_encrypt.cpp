/*
 * Seals new items and categories under fresh random keys and wraps those keys for their readers.
 * The random id is drawn first, because each binding contains it. For items, the recipients' keys
 * are first checked against the user's sealed pins, so a changed key stops the call before
 * anything is encrypted.
 */
#include "errors.h"
#include "primitives.h"
#include "random.h"
#include "session.h"

#include <algorithm>

namespace VaultCrypto {
namespace {

// New items start at key epoch 1 and version 1, new categories at key epoch 1.
constexpr std::string_view firstEpoch = "1";
constexpr std::string_view firstVersion = "1";

// Must yield the text that Session::unwrap builds, or the recipient cannot open the wrap:
// "item/a/1", user u and key version 2 give "wrap/item/a/1/u/2".
std::string wrapBinding(std::string_view resource, const std::string& userId, std::int64_t keyVersion)
{
    return "wrap/" + std::string(resource) + "/" + userId + "/" + std::to_string(keyVersion);
}

// Adds the fingerprint of every recipient key that is not pinned yet; true when any was added.
bool pinRecipients(KeyPins& pins, const std::vector<VaultRecipient>& recipients)
{
    bool changed = false;
    for (const auto& recipient : recipients) {
        const std::string current = fingerprint(recipient.publicKey);
        // try_emplace leaves an existing pin alone: a user seen for the first time is pinned, a
        // known one is only compared. The same user listed twice with different keys therefore
        // throws as well.
        const auto [pinned, added] = pins.try_emplace(recipient.userId, current);
        if (!added && pinned->second != current) {
            throw KeyChanged();
        }
        changed = changed || added;
    }
    return changed;
}

} // namespace

KeyPins Session::openPins(const std::optional<std::string>& encryptedPins) const
{
    if (!encryptedPins) {
        return {};
    }
    // The binding names the user, and newItem seals with the same text.
    const SecretBytes json = open(*encryptedPins, userKey(), "pins/" + userID_);
    return decodeKeyPins(json.text());
}

NewVaultItem Session::newItem(const VaultEntry::Content& content,
                              const std::vector<VaultRecipient>& recipients,
                              const std::optional<std::string>& encryptedPins) const
{
    // Id, key version and public key must all match, so the item is wrapped to the key this
    // session can open. An empty recipient list fails here too.
    const bool includesSelf = std::ranges::any_of(recipients, [this](const VaultRecipient& recipient) {
        return recipient.userId == userID_ && recipient.keyVersion == keys_.keyVersion &&
               recipient.publicKey == keys_.publicKey;
    });
    if (!includesSelf) {
        throw InvalidCiphertext();
    }
    KeyPins pins = openPins(encryptedPins);
    const bool pinsChanged = pinRecipients(pins, recipients);

    NewVaultItem item{.id = randomUuid(), .ciphertext = {}, .wraps = {}, .encryptedPins = std::nullopt};
    const SymmetricKey itemKey = SymmetricKey::random();
    const std::string resource = "item/" + item.id + "/" + std::string(firstEpoch);
    std::string json = content.toJson();
    const SecretBytes plaintext(asBytes(json)); // zeroed on every way out, also when sealing throws
    // The JSON string does not wipe itself, so it is zeroed as soon as the copy exists.
    wipe(json);
    item.ciphertext = seal(plaintext.view(), itemKey, resource + "/" + std::string(firstVersion));
    for (const auto& recipient : recipients) {
        item.wraps.push_back({
            .userId = recipient.userId,
            .keyVersion = recipient.keyVersion,
            .wrapped = wrap(itemKey.bytes(), recipient.publicKey,
                            wrapBinding(resource, recipient.userId, recipient.keyVersion)),
        });
    }
    // Without a new pin the field stays empty, which tells the caller that the sealed pins are
    // unchanged.
    if (pinsChanged) {
        item.encryptedPins = seal(asBytes(encodeKeyPins(pins)), userKey(), "pins/" + userID_);
    }
    return item;
}

NewVaultCategory Session::newCategory(std::string_view name) const
{
    const std::string id = randomUuid();
    const std::string resource = "category/" + id + "/" + std::string(firstEpoch);
    const SymmetricKey categoryKey = SymmetricKey::random();
    return {
        .id = id,
        .encryptedName = seal(asBytes(name), categoryKey, resource),
        .wrap = {.userId = userID_,
                 .keyVersion = keys_.keyVersion,
                 .wrapped = wrap(categoryKey.bytes(), keys_.publicKey,
                                 wrapBinding(resource, userID_, keys_.keyVersion))},
    };
}

} // namespace VaultCrypto
