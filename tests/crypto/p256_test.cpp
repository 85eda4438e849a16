#include "crypto/errors.h"
#include "crypto/p256.h"
#include "support/key_records.h"

#include <gtest/gtest.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

using namespace VaultCrypto;

namespace {

Bytes p384PublicKey()
{
    EVP_PKEY* key = EVP_EC_gen("secp384r1");
    unsigned char* out = nullptr;
    const int length = i2d_PUBKEY(key, &out);
    EVP_PKEY_free(key);
    Bytes der(out, out + length);
    OPENSSL_free(out);
    return der;
}

} // namespace

TEST(PrivateKey, ParsesPkcs8AndSec1ToTheSameKey)
{
    const PrivateKey key = PrivateKey::generateCompactRepresentable();
    const Bytes expected = key.publicKey().x963();
    EXPECT_EQ(PrivateKey::fromDer(key.der().view()).publicKey().x963(), expected);
    EXPECT_EQ(PrivateKey::fromDer(sec1Der(key)).publicKey().x963(), expected);
}

TEST(PrivateKey, RefusesMalformedDer)
{
    const SecretBytes der = PrivateKey::generateCompactRepresentable().der();
    Bytes withTrailing(der.view().begin(), der.view().end());
    withTrailing.push_back(0);
    EXPECT_THROW(PrivateKey::fromDer(withTrailing), KeyParseError);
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
    EXPECT_TRUE(std::equal(point.begin(), point.end(), der.end() - 65));
}

TEST(PublicKey, RefusesOtherCurvesAndGarbage)
{
    EXPECT_THROW(PublicKey::fromDer(p384PublicKey()), KeyParseError);
    EXPECT_THROW(PublicKey::fromDer(Bytes{1, 2, 3}), KeyParseError);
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
