/*
 * Builds key records for tests. makeTestUser derives a master key from the password, seals a
 * random user key with it and seals the private key with that user key, so the password opens the
 * whole chain. sec1Der supplies the second private key encoding for that step, sampleKeys returns
 * a record without any cryptography, and keysJson turns a record into JSON.
 */
#include "key_records.h"

#include "crypto/base64.h"
#include "crypto/primitives.h"
#include "crypto/random.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <stdexcept>

VaultCrypto::Bytes sec1Der(const VaultCrypto::PrivateKey& key)
{
    const VaultCrypto::SecretBytes pkcs8 = key.der();
    // d2i_AutoPrivateKey moves the pointer it is given past the bytes it read, so it gets a
    // separate cursor.
    const unsigned char* cursor = pkcs8.data();
    EVP_PKEY* parsed = d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(pkcs8.size()));
    // Starting from null makes i2d_PrivateKey allocate the buffer, which is freed with
    // OPENSSL_free after the copy. A failed parse gives length 0 and so ends in the same exception
    // as a failed encoding.
    unsigned char* out = nullptr;
    const int length = parsed ? i2d_PrivateKey(parsed, &out) : 0; // EC keys encode as SEC1 here
    EVP_PKEY_free(parsed);
    if (length <= 0) {
        throw std::runtime_error("SEC1 encoding failed");
    }
    VaultCrypto::Bytes der(out, out + length);
    OPENSSL_free(out);
    return der;
}

TestUser makeTestUser(std::string id, std::string password, const KeyRecordOptions& options)
{
    using namespace VaultCrypto;
    const Bytes salt = randomBytes(16);
    const SymmetricKey userKey = SymmetricKey::random();
    const PrivateKey privateKey = PrivateKey::generateCompactRepresentable();
    const SymmetricKey masterKey = derive(password, salt, static_cast<std::uint32_t>(options.iterations));
    const SecretBytes pkcs8 = privateKey.der();
    const Bytes privateDer =
        options.sec1 ? sec1Der(privateKey) : Bytes(pkcs8.view().begin(), pkcs8.view().end());

    VaultState::Keys keys{
        .keyVersion = options.keyVersion,
        .revision = 1,
        .kdf = {.name = "pbkdf2-sha256", .iterations = options.iterations, .salt = base64Encode(salt)},
        .publicKey = base64Encode(privateKey.publicKey().der()),
        .encryptedPrivateKey =
            seal(privateDer, userKey, "private-key/" + id + "/" + std::to_string(options.keyVersion)),
        .masterWrappedKey = seal(userKey.bytes(), masterKey, "user-key/master/" + id),
    };
    // `id` and `password` are moved only here, after the labels and the key derivation have used
    // them.
    return {std::move(id), std::move(password), std::move(keys), privateKey};
}

VaultState::Keys sampleKeys()
{
    return {
        .keyVersion = 3,
        .revision = 7,
        .kdf = {.name = "pbkdf2-sha256", .iterations = 600000, .salt = "AAAAAAAAAAAAAAAAAAAAAA=="},
        .publicKey = "cHVibGlj",
        .encryptedPrivateKey = "cHJpdmF0ZQ==",
        .masterWrappedKey = "bWFzdGVy",
    };
}

nlohmann::ordered_json keysJson(const VaultState::Keys& keys)
{
    // ordered_json keeps the members in the order written here, where nlohmann::json would sort
    // them by name.
    return {{"keyVersion", keys.keyVersion},
            {"revision", keys.revision},
            {"kdf", {{"name", keys.kdf.name}, {"iterations", keys.kdf.iterations}, {"salt", keys.kdf.salt}}},
            {"publicKey", keys.publicKey},
            {"encryptedPrivateKey", keys.encryptedPrivateKey},
            {"masterWrappedKey", keys.masterWrappedKey}};
}
