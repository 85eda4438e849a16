/*
 * Builds the record in memory from fresh random values, so two calls with the same arguments give
 * different records and the caller has to store the result.
 */
#include "key_record_setup.h"

#include "crypto/base64.h"
#include "crypto/p256.h"
#include "crypto/primitives.h"
#include "crypto/random.h"
#include "crypto/session.h"

namespace DevServer {

VaultState::Keys makeKeyRecord(const std::string& userId, std::string_view password, std::int64_t keyVersion)
{
    using namespace VaultCrypto;
    const Bytes salt = randomBytes(16);
    // The salt and iteration count used here are also written into kdf, since the master key can
    // only be derived again from the same values.
    const SymmetricKey masterKey = derive(password, salt, static_cast<std::uint32_t>(setupIterations));
    const SymmetricKey userKey = SymmetricKey::random();
    const PrivateKey privateKey = PrivateKey::generateCompactRepresentable();
    const SecretBytes privateDer = privateKey.der();
    // For user u at version 2 the seal labels are private-key/u/2 and user-key/master/u.
    return {
        .keyVersion = keyVersion,
        .revision = 1,
        .kdf = {.name = std::string(acceptedKdfName),
                .iterations = setupIterations,
                .salt = base64Encode(salt)},
        .publicKey = base64Encode(privateKey.publicKey().der()),
        .encryptedPrivateKey =
            seal(privateDer.view(), userKey, "private-key/" + userId + "/" + std::to_string(keyVersion)),
        .masterWrappedKey = seal(userKey.bytes(), masterKey, "user-key/master/" + userId),
    };
}

} // namespace DevServer
