/*
 * Derives keys from passwords, seals and opens data with AES-256-GCM, and wraps keys to P-256
 * recipients using the same sealing. Sealed and wrapped values are tied to a binding string, which
 * must be supplied unchanged to read them back. `wrap` chains an ephemeral key agreement, HKDF and
 * `seal`; `unwrap` repeats the agreement from the recipient's side and ends in `open`.
 */
#include "primitives.h"

#include "base64.h"
#include "errors.h"
#include "hkdf.h"
#include "nfkc.h"
#include "random.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <vector>

namespace VaultCrypto {
namespace {

constexpr std::size_t nonceSize = 12;
constexpr std::size_t tagSize = 16;
constexpr std::size_t saltSize = 16;
constexpr std::string_view wrapVersion = "v1";

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// EVP_aes_256_gcm() would look the cipher up in the provider registry, under a lock, on every use; the
// fetched cipher is immutable and serves every thread, so it is fetched once.
const EVP_CIPHER* aes256Gcm()
{
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr), EVP_CIPHER_free);
    if (!cipher) {
        throw InvalidCiphertext();
    }
    return cipher.get();
}

// Sets direction, cipher, key and nonce in one step. No nonce length is passed, so `nonce` must
// point to 12 bytes, the GCM default.
CipherContext gcmContext(bool encrypt, const SymmetricKey& key, const std::uint8_t* nonce)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex2(context.get(), aes256Gcm(), key.bytes().data(), nonce, encrypt ? 1 : 0,
                                       nullptr) != 1) {
        throw InvalidCiphertext();
    }
    return context;
}

// A null output pointer marks the bytes as associated data: the tag covers them, but they are
// neither encrypted nor stored. This must come after the context is initialised and before the
// payload.
void addAssociatedData(EVP_CIPHER_CTX* context, const std::string& label)
{
    int ignored = 0;
    if (EVP_CipherUpdate(context, nullptr, &ignored, reinterpret_cast<const unsigned char*>(label.data()),
                         static_cast<int>(label.size())) != 1) {
        throw InvalidCiphertext();
    }
}

// Keeps empty fields, so "v1..x" gives "v1", "" and "x", and a trailing separator adds an empty
// field that changes the count. The views point into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
        fields.push_back(text.substr(start, end - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

} // namespace

// The label feeds both the GCM tag and the wrapping key, so changing the prefix makes existing
// boxes and wraps fail to open.
std::string bindingLabel(std::string_view binding)
{
    std::string label(bindingPrefix);
    label += binding;
    return label;
}

SymmetricKey derive(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations)
{
    // OpenSSL takes the iteration count as an int; the bound keeps the cast below from turning
    // negative.
    if (salt.size() != saltSize || iterations > INT_MAX) {
        throw InvalidCiphertext();
    }
    // An accented letter may arrive as one code point or as a letter plus a combining mark;
    // normalizing first gives both the same key.
    const SecretBytes normalized = normalizeNfkc(password);
    SecretBytes output(SymmetricKey::size);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(normalized.data()),
                          static_cast<int>(normalized.size()), salt.data(), static_cast<int>(salt.size()),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(output.size()),
                          output.data()) != 1) {
        throw InvalidCiphertext();
    }
    return SymmetricKey(output.view());
}

std::string seal(std::span<const std::uint8_t> plaintext, const SymmetricKey& key, std::string_view binding)
{
    const std::string label = bindingLabel(binding);
    // Sized for the final layout from the start: a 32-byte plaintext needs 12 + 32 + 16 = 60
    // bytes.
    Bytes box(nonceSize + plaintext.size() + tagSize);
    // Drawn afresh for each call, because repeating a nonce under the same key breaks both the
    // secrecy and the authentication of GCM.
    const Bytes nonce = randomBytes(nonceSize);
    std::copy(nonce.begin(), nonce.end(), box.begin());

    const CipherContext context = gcmContext(true, key, box.data());
    addAssociatedData(context.get(), label);
    int written = 0;
    int finalWritten = 0;
    // GCM ciphertext is as long as its plaintext, which the length check confirms. The tag exists
    // only after the final step, so it is fetched last and placed behind the ciphertext.
    if (EVP_EncryptUpdate(context.get(), box.data() + nonceSize, &written, plaintext.data(),
                          static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), box.data() + nonceSize + written, &finalWritten) != 1 ||
        static_cast<std::size_t>(written + finalWritten) != plaintext.size() ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize,
                            box.data() + nonceSize + plaintext.size()) != 1) {
        throw InvalidCiphertext();
    }
    return base64Encode(box);
}

SecretBytes open(std::string_view sealedBox, const SymmetricKey& key, std::string_view binding)
{
    const auto box = base64Decode(sealedBox);
    // At least one byte of ciphertext is required: 28 bytes or fewer are refused, and so is the
    // sealed form of an empty plaintext.
    if (!box || box->size() <= nonceSize + tagSize) {
        throw InvalidCiphertext();
    }
    const std::string label = bindingLabel(binding);
    const std::size_t ciphertextSize = box->size() - nonceSize - tagSize;
    const std::uint8_t* ciphertext = box->data() + nonceSize;
    std::uint8_t tag[tagSize];
    std::copy_n(ciphertext + ciphertextSize, tagSize, tag);

    const CipherContext context = gcmContext(false, key, box->data());
    addAssociatedData(context.get(), label);
    SecretBytes plaintext(ciphertextSize);
    int written = 0;
    int finalWritten = 0;
    // This writes plaintext before the tag has been compared. It stays in the local buffer, which
    // is returned only if the final step below accepts the tag.
    if (EVP_DecryptUpdate(context.get(), plaintext.data(), &written, ciphertext,
                          static_cast<int>(ciphertextSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag) != 1) {
        throw InvalidCiphertext();
    }
    // The tag is compared here. A wrong key, a wrong binding and altered bytes all fail in the
    // same way, so the exception cannot say which it was.
    if (EVP_DecryptFinal_ex(context.get(), plaintext.data() + written, &finalWritten) != 1) {
        throw AuthenticationFailure();
    }
    return plaintext;
}

std::string wrap(std::span<const std::uint8_t> key, std::string_view recipientPublicKey,
                 std::string_view binding)
{
    const PublicKey recipient = PublicKey::fromBase64(recipientPublicKey);
    // A new key pair and salt for each call make two wraps of the same key differ. The ephemeral
    // private key is gone on return, so the sender cannot unwrap the result with it.
    const PrivateKey ephemeral = PrivateKey::generateCompactRepresentable();
    const SecretBytes shared = ephemeral.agree(recipient);
    const Bytes salt = randomBytes(saltSize);
    // The binding counts twice, here in the derived key and again in the tag that `seal` makes.
    const SymmetricKey wrapKey = hkdfSha256(shared.view(), salt, bindingLabel(binding));

    std::string text(wrapVersion);
    text += '.';
    text += base64Encode(ephemeral.publicKey().der());
    text += '.';
    text += base64Encode(salt);
    text += '.';
    text += seal(key, wrapKey, binding);
    return text;
}

SymmetricKey unwrap(std::string_view keyWrap, const PrivateKey& privateKey, std::string_view binding)
{
    const auto fields = split(keyWrap, '.');
    // Base64 has no '.', so a well-formed wrap splits into exactly four fields.
    if (fields.size() != 4 || fields[0] != wrapVersion) {
        throw InvalidCiphertext();
    }
    const auto ephemeral = base64Decode(fields[1]);
    if (!ephemeral) {
        throw InvalidCiphertext();
    }
    // The recipient's scalar times the ephemeral point gives the same X coordinate that `wrap` got
    // from the ephemeral scalar and the recipient's point. A field that decodes but is no P-256
    // key throws KeyParseError.
    const SecretBytes shared = privateKey.agree(PublicPoint::fromDer(*ephemeral));
    const auto salt = base64Decode(fields[2]);
    if (!salt || salt->size() != saltSize) {
        throw InvalidCiphertext();
    }
    const SymmetricKey wrapKey = hkdfSha256(shared.view(), *salt, bindingLabel(binding));
    const SecretBytes plaintext = open(fields[3], wrapKey, binding);
    return SymmetricKey(plaintext.view());
}

std::string fingerprint(std::string_view publicKey)
{
    // Hashes the decoded bytes without parsing them as a key, so any valid base64 gets a
    // fingerprint.
    const auto der = base64Decode(publicKey);
    if (!der) {
        throw InvalidCiphertext();
    }
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(der->data(), der->size(), digest);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < 16; ++i) {
        // A space goes before every even byte but the first: 3A, 0F, C2 become "3A0F C2", and 16
        // bytes give 32 digits and 7 spaces.
        if (i > 0 && i % 2 == 0) {
            text += ' ';
        }
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

} // namespace VaultCrypto
