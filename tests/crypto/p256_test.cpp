/*
 * Checks P-256 key parsing, key export and key agreement, using OpenSSL directly as the
 * independent reference. Helpers build inputs the library does not produce itself here, such as a
 * key on another curve or a compressed point, and compute the shared secret a second way. The last
 * test puts PublicKey and PublicPoint side by side over one table of encodings, so that both
 * accept and refuse the same ones.
 */
#include "crypto/errors.h"
#include "crypto/p256.h"
#include "support/key_records.h"

#include <functional>
#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

using namespace VaultCrypto;

namespace {

// A well-formed public key on the wrong curve, so a refusal must come from the curve and not from
// broken DER.
Bytes p384PublicKey()
{
    EVP_PKEY* key = EVP_EC_gen("secp384r1");
    unsigned char* out = nullptr;
    // With a null output pointer OpenSSL allocates the buffer itself. The bytes are therefore
    // copied out and the buffer is released with OPENSSL_free.
    const int length = i2d_PUBKEY(key, &out);
    EVP_PKEY_free(key);
    Bytes der(out, out + length);
    OPENSSL_free(out);
    return der;
}

// The key's SubjectPublicKeyInfo with its point in compressed form (33 bytes, 0x02 or 0x03 first).
Bytes compressedDer(const PublicKey& key)
{
    // The point format is a setting of the key object, so it is changed on a duplicate and the
    // caller's key keeps its own.
    EVP_PKEY* copy = EVP_PKEY_dup(key.get());
    // The parameter constructor takes a non-const char pointer, hence an array instead of a
    // literal. The size 0 passed with it means that the length is taken from the terminating zero.
    char compressed[] = "compressed";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT, compressed, 0),
        OSSL_PARAM_construct_end()};
    EVP_PKEY_set_params(copy, params);
    unsigned char* out = nullptr;
    const int length = i2d_PUBKEY(copy, &out);
    EVP_PKEY_free(copy);
    Bytes der(out, out + length);
    OPENSSL_free(out);
    return der;
}

// OpenSSL's own ECDH, peer validation included: what the agreement must equal.
Bytes referenceAgreement(const PrivateKey& own, const Bytes& peerDer)
{
    const SecretBytes ownDer = own.der();
    // The d2i functions advance the pointer they are given past what they read, so they get a
    // separate cursor, which is then set anew for the peer's key.
    const unsigned char* cursor = ownDer.data();
    EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(ownDer.size()));
    cursor = peerDer.data();
    EVP_PKEY* peer = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(peerDer.size()));
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
    Bytes shared(32);
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    std::size_t length = shared.size();
    const bool ok = EVP_PKEY_derive_init(context) == 1 && EVP_PKEY_derive_set_peer(context, peer) == 1 &&
                    EVP_PKEY_derive(context, shared.data(), &length) == 1;
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(peer);
    EVP_PKEY_free(key);
    // A failed derivation gives an empty result, which cannot equal a 32-byte secret, so the
    // comparing test fails instead of passing on leftover zeros.
    return ok ? shared : Bytes{};
}

} // namespace

TEST(PrivateKey, ParsesPkcs8AndSec1ToTheSameKey)
{
    const PrivateKey key = PrivateKey::generateCompactRepresentable();
    // The private keys are compared through their public points, which the private value
    // determines.
    const Bytes expected = key.publicKey().x963();
    EXPECT_EQ(PrivateKey::fromDer(key.der().view()).publicKey().x963(), expected);
    EXPECT_EQ(PrivateKey::fromDer(sec1Der(key)).publicKey().x963(), expected);
}

TEST(PrivateKey, RefusesMalformedDer)
{
    const SecretBytes der = PrivateKey::generateCompactRepresentable().der();
    Bytes withTrailing(der.view().begin(), der.view().end());
    // The key itself stays intact; one extra byte after it must be enough for a refusal.
    withTrailing.push_back(0);
    EXPECT_THROW(PrivateKey::fromDer(withTrailing), KeyParseError);
    // This is valid DER, a sequence holding the integer 0, but not a private key.
    EXPECT_THROW(PrivateKey::fromDer(Bytes{0x30, 0x03, 0x02, 0x01, 0x00}), KeyParseError);
    EXPECT_THROW(PrivateKey::fromDer(Bytes{}), KeyParseError);
}

TEST(PublicKey, RoundTripsDerAndGivesTheUncompressedPoint)
{
    const PublicKey key = PrivateKey::generateCompactRepresentable().publicKey();
    const Bytes der = key.der();
    EXPECT_EQ(PublicKey::fromDer(der).der(), der);
    const Bytes point = key.x963();
    ASSERT_EQ(point.size(), 65u);
    EXPECT_EQ(point[0], 0x04);
    // The encoding ends with the point itself: one form byte 0x04, then 32 bytes each of x and y,
    // which makes 65.
    EXPECT_TRUE(std::equal(point.begin(), point.end(), der.end() - 65));
}

TEST(PublicKey, RefusesOtherCurvesAndGarbage)
{
    EXPECT_THROW(PublicKey::fromDer(p384PublicKey()), KeyParseError);
    EXPECT_THROW(PublicKey::fromDer(Bytes{1, 2, 3}), KeyParseError);
    // Text that is not base64 fails before any key parsing, and so with a different exception from
    // bytes that are not a key.
    EXPECT_THROW(PublicKey::fromBase64("not base64"), InvalidCiphertext);
}

TEST(PrivateKey, AgreementIsSymmetric)
{
    const PrivateKey a = PrivateKey::generateCompactRepresentable();
    const PrivateKey b = PrivateKey::generateCompactRepresentable();
    const SecretBytes ab = a.agree(b.publicKey());
    const SecretBytes ba = b.agree(a.publicKey());
    ASSERT_EQ(ab.size(), 32u);
    EXPECT_EQ(ab.text(), ba.text());
}

TEST(PrivateKey, AgreementEqualsOpenSslEcdh)
{
    const PrivateKey own = PrivateKey::generateCompactRepresentable();
    for (int i = 0; i < 8; ++i) {
        const Bytes peer = PrivateKey::generateCompactRepresentable().publicKey().der();
        const SecretBytes shared = own.agree(PublicPoint::fromDer(peer));
        EXPECT_TRUE(std::ranges::equal(shared.view(), referenceAgreement(own, peer)));
    }
}

// The direct reading of the usual encoding must not change which keys are accepted: every input is taken
// or refused, with KeyParseError, as the generic decoder does.
TEST(PublicPoint, AcceptsAndRefusesWhatTheGenericDecoderDoes)
{
    const PrivateKey own = PrivateKey::generateCompactRepresentable();
    const PublicKey key = PrivateKey::generateCompactRepresentable().publicKey();
    const Bytes der = key.der();
    // Each case starts from a new copy of the same valid encoding, so a row differs from it only
    // by its own change.
    const auto changed = [&der](const std::function<void(Bytes&)>& change) {
        Bytes copy = der;
        change(copy);
        return copy;
    };
    struct Case {
        const char* name;
        Bytes der;
        bool accepted;
    };
    // The encoding has 91 bytes: a 26-byte header, the form byte at 26, x at 27 to 58 and y at 59
    // to 90. Bytes 12 and 22 are the last ones of the algorithm and curve identifiers. Filling x
    // with 0xff gives 2^256 - 1, which is larger than the field prime.
    const std::vector<Case> cases = {
        {"uncompressed", der, true},
        {"compressed", compressedDer(key), true},
        {"point off the curve", changed([](Bytes& d) { d.back() ^= 1; }), false},
        {"x beyond the field", changed([](Bytes& d) { std::fill(d.begin() + 27, d.begin() + 59, 0xff); }),
         false},
        {"point form 5", changed([](Bytes& d) { d[26] = 0x05; }), false},
        {"other algorithm", changed([](Bytes& d) { d[12] ^= 1; }), false},
        {"other curve oid", changed([](Bytes& d) { d[22] = 0x22; }), false},
        {"trailing byte", changed([](Bytes& d) { d.push_back(0); }), false},
        {"truncated", changed([](Bytes& d) { d.pop_back(); }), false},
        {"other curve", p384PublicKey(), false},
        {"empty", {}, false},
    };
    for (const auto& [name, input, accepted] : cases) {
        SCOPED_TRACE(name);
        if (accepted) {
            EXPECT_NO_THROW(PublicKey::fromDer(input));
            // Accepting an encoding is not enough: the point read from it must lead to the
            // reference secret, which also shows that the compressed form was expanded to the
            // right y.
            EXPECT_TRUE(std::ranges::equal(own.agree(PublicPoint::fromDer(input)).view(),
                                           referenceAgreement(own, input)));
        } else {
            EXPECT_THROW(PublicKey::fromDer(input), KeyParseError);
            EXPECT_THROW(PublicPoint::fromDer(input), KeyParseError);
        }
    }
}
