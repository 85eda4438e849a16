// What a sealed box holds once it opened. The input is sealed with fixed keys as each kind of plaintext, so
// that the code behind a successful open reads it: an item's content and a category's name in a
// whole-vault decryption and a search over the result, the key pins, a wrapped key and a private key.
#include "crypto/errors.h"
#include "crypto/p256.h"
#include "crypto/primitives.h"
#include "crypto/session.h"
#include "fuzz_input.h"
#include "records/json_fields.h"
#include "records/unicode_text.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string itemId = "73c98c3b-1f78-405b-9cb6-ab2dcb368e05";
const std::string categoryId = "5b0c2f7e-8d1a-4c3b-9e6f-1a2b3c4d5e6f";
// The trailing 1 is the key epoch and must agree with the keyEpoch values of the state built
// below, since these strings become part of what each box and wrap is bound to.
const std::string itemResource = "item/" + itemId + "/1";
const std::string categoryResource = "category/" + categoryId + "/1";

// The user of the interoperability fixture; unlocking it takes one full key derivation.
VaultCrypto::Session unlockFixtureUser()
{
    std::ifstream file(FIXTURE_FILE);
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json fixture = Json::parse(text.str());
    return VaultCrypto::Session(fixture.at("userId").get<std::string>(),
                                VaultState::Keys::fromJson(fixture.at("stored")),
                                fixture.at("master").get<std::string>());
}

// Members are initialized from top to bottom, and the wraps call wrapTo, which reads the session.
// Moving a wrap above the session or its key would use a member that does not exist yet.
struct Keys {
    VaultCrypto::Session session = unlockFixtureUser();
    // The bytes not listed are zero. The two keys differ, so an item key used for a category name,
    // or the reverse, would not open the box.
    VaultCrypto::SymmetricKey itemKey{std::array<std::uint8_t, 32>{1, 2, 3}};
    VaultCrypto::SymmetricKey categoryKey{std::array<std::uint8_t, 32>{4, 5, 6}};
    std::string itemWrap = wrapTo(itemKey, itemResource);
    std::string categoryWrap = wrapTo(categoryKey, categoryResource);

    // Binds a wrap to its resource, the user and the user's key version, giving
    // "wrap/item/<id>/1/<user>/<version>" for the item. Sealing and opening must arrive at the
    // same text.
    std::string wrapBinding(const std::string& resource) const
    {
        return "wrap/" + resource + "/" + session.userID() + "/" + std::to_string(session.keys().keyVersion);
    }
    std::string wrapTo(const VaultCrypto::SymmetricKey& key, const std::string& resource) const
    {
        return VaultCrypto::wrap(key.bytes(), session.keys().publicKey, wrapBinding(resource));
    }
};

// Built on the first call and then reused, so the costly unlock happens once per process and not
// for every input.
const Keys& keys()
{
    static const Keys fixed;
    return fixed;
}

// Predicts whether the item must show up after decryption. Only a DecodingError counts as a no;
// another exception escapes and ends the run as a finding.
bool decodesAsContent(std::string_view text)
{
    try {
        EntryContent::fromJson(text);
        return true;
    } catch (const Json::DecodingError&) {
        return false;
    }
}

// Seals the same bytes as an item's content and as a category's name, then compares what
// decryption kept with a prediction made from the plaintext alone.
void decryptAsItemAndCategoryName(std::span<const std::uint8_t> plaintext)
{
    const auto& session = keys().session;
    const VaultState state{
        .userId = session.userID(),
        .canCreate = true,
        .me = session.keys(),
        .encryptedPins = std::nullopt,
        .items = {{.id = itemId,
                   .categoryId = categoryId,
                   .keyEpoch = 1,
                   .version = 1,
                   .ciphertext = VaultCrypto::seal(plaintext, keys().itemKey, itemResource + "/1"),
                   .wrap = keys().itemWrap}},
        .categories = {{.id = categoryId,
                        .keyEpoch = 1,
                        .encryptedName = VaultCrypto::seal(plaintext, keys().categoryKey, categoryResource),
                        .wrap = keys().categoryWrap,
                        .level = 2}},
    };
    const VaultContents contents = session.decrypt(state);

    const std::string_view text(reinterpret_cast<const char*>(plaintext.data()), plaintext.size());
    const bool isName = !text.empty() && UnicodeText::isValidUtf8(text);
    // Content that does not decode and names that are empty or not UTF-8 must be left out without
    // failing the whole vault. The text "abc" gives no entry but one category; the single byte
    // 0xFF gives neither.
    if (contents.entries().size() != (decodesAsContent(text) ? 1u : 0u) ||
        contents.categories().size() != (isName ? 1u : 0u)) {
        std::abort();
    }
    // The name doubles as the search text, so it is used only once it is known to be valid UTF-8.
    if (isName) {
        contents.visibleEntries(text, CategoryFilter::all());
        contents.visibleEntries(text, CategoryFilter::category(categoryId));
    }
}

void openAsPins(std::span<const std::uint8_t> plaintext)
{
    const auto& session = keys().session;
    try {
        // Pins are sealed with the user key itself, without a wrap. Bytes that open but are not
        // valid pins may end in a DecodingError.
        session.openPins(VaultCrypto::seal(plaintext, session.userKey(), "pins/" + session.userID()));
    } catch (const Json::DecodingError&) {
    } catch (const VaultCrypto::InvalidCiphertext&) {
        // A sealed box carries at least one byte.
        if (!plaintext.empty()) {
            std::abort();
        }
    }
}

void unwrapAsKey(std::span<const std::uint8_t> plaintext)
{
    const auto& session = keys().session;
    const std::string wrapped =
        VaultCrypto::wrap(plaintext, session.keys().publicKey, keys().wrapBinding(itemResource));
    try {
        const VaultCrypto::SymmetricKey key = session.unwrap(wrapped, itemResource);
        // The size is compared first, so that std::equal never reads past the end of the key. An
        // unwrapped key must hold exactly the bytes that were wrapped.
        if (plaintext.size() != VaultCrypto::SymmetricKey::size ||
            !std::equal(plaintext.begin(), plaintext.end(), key.bytes().begin())) {
            std::abort();
        }
    } catch (const VaultCrypto::InvalidCiphertext&) {
        // A refusal is right only for a wrong length: a plaintext one byte short or long must land
        // here, one of the exact size must not.
        if (plaintext.size() == VaultCrypto::SymmetricKey::size) {
            std::abort();
        }
    }
}

void parseAsPrivateKey(std::span<const std::uint8_t> plaintext)
{
    try {
        // Deriving and encoding the public key makes use of whatever parsed, so a key that is
        // accepted but unusable shows up here.
        VaultCrypto::PrivateKey::fromDer(plaintext).publicKey().x963();
    } catch (const VaultCrypto::KeyParseError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> plaintext(data, size);
    // The four readings are independent, and each seals or parses the raw input anew.
    decryptAsItemAndCategoryName(plaintext);
    openAsPins(plaintext);
    unwrapAsKey(plaintext);
    parseAsPrivateKey(plaintext);
    return 0;
}
