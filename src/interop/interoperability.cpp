/*
 * Checks the crypto code against a known fixture from the resource bundle: fromJson decodes it, a
 * session is built from its user id, stored keys and master value, and that session verifies the
 * encrypted item. A missing fixture, a decoding error and a failed unlock all end as the same
 * false.
 */
#include "interoperability.h"

#include "bundle/resource_bundle.h"
#include "crypto/session.h"
#include "records/json_fields.h"

namespace Interoperability {

Fixture Fixture::fromJson(std::string_view text)
{
    const auto json = Json::parse(text);
    const auto& root = Json::object(json, "fixture");
    return {
        .synthetic = Json::boolean(Json::required(root, "synthetic"), "synthetic"),
        .userId = Json::requiredString(root, "userId"),
        .master = Json::requiredString(root, "master"),
        .stored = VaultState::Keys::fromJson(Json::required(root, "stored")),
        .id = Json::requiredString(root, "id"),
        .ciphertext = Json::requiredString(root, "ciphertext"),
        .wrapped = Json::requiredString(root, "wrapped"),
    };
}

bool verify(const ResourceBundle& bundle)
{
    // Decoding reports failure by throwing, so it shares one handler with the session's
    // exceptions.
    try {
        const auto text = bundle.read(fixtureName, fixtureExtension);
        if (!text) {
            return false;
        }
        const Fixture fixture = Fixture::fromJson(*text);
        // A fixture not marked synthetic is refused before its master value is used.
        if (!fixture.synthetic) {
            return false;
        }
        const VaultCrypto::Session session(fixture.userId, fixture.stored, fixture.master);
        return session.verifyFixture(fixture.id, fixture.ciphertext, fixture.wrapped);
    } catch (const std::exception&) {
        return false;
    }
}

bool verify()
{
    return verify(ResourceBundle::main());
}

} // namespace Interoperability
