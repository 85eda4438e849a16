/*
 * Checks the vault's cryptographic building blocks: fingerprints, sealed boxes, password
 * derivation and the wrapping of a key for a recipient. Boxes and wraps are bound to a text that
 * must be repeated exactly to open them. The tests keep the kinds of failure apart: malformed
 * input gives InvalidCiphertext, well-formed input that does not match its key or binding gives
 * AuthenticationFailure, and bytes that are no key give KeyParseError. Small helpers take a wrap
 * apart at its dots and put it together again, so that single fields can be exchanged.
 */
#include "crypto/base64.h"
#include "crypto/errors.h"
#include "crypto/primitives.h"
#include "crypto/random.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

using namespace VaultCrypto;

namespace {

const Bytes salt16 = Bytes(16, 0x5a);

std::string sealText(std::string_view text, const SymmetricKey& key, std::string_view binding)
{
    return seal(asBytes(text), key, binding);
}

std::string openText(std::string_view box, const SymmetricKey& key, std::string_view binding)
{
    // The text is copied into a string while the temporary returned by open() still exists.
    return std::string(open(box, key, binding).text());
}

std::vector<std::string> splitWrap(const std::string& wrapped)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Each dot ends a field, and what follows the last dot is added after the loop, so n dots give
    // n + 1 fields and empty ones are kept.
    for (std::size_t end; (end = wrapped.find('.', start)) != std::string::npos; start = end + 1) {
        fields.push_back(wrapped.substr(start, end - start));
    }
    fields.push_back(wrapped.substr(start));
    return fields;
}

std::string joinWrap(const std::vector<std::string>& fields)
{
    std::string text;
    for (const auto& field : fields) {
        // The dot depends on the text collected so far, so the first field must not be empty if
        // the result is to split back into the same fields.
        text += (text.empty() ? "" : ".") + field;
    }
    return text;
}

} // namespace

TEST(Fingerprint, IsTheFirstHalfOfSha256InGroupsOfFour)
{
    // "YWJj" is base64 for "abc". The digest is taken over the decoded bytes, and 16 of its 32
    // bytes make eight groups.
    EXPECT_EQ(fingerprint("YWJj"), "BA78 16BF 8F01 CFEA 4141 40DE 5DAE 2223");
}

TEST(Fingerprint, RefusesInvalidBase64ButDoesNotParseTheKey)
{
    EXPECT_THROW(fingerprint("YWJ"), InvalidCiphertext);
    // The length is that of any fingerprint: 32 hex digits and 7 spaces between the groups.
    EXPECT_EQ(fingerprint("").size(), 39u);
}

TEST(BindingLabel, PrefixesTheBinding)
{
    EXPECT_EQ(bindingLabel("pins/u1"), "norv-vault/v1/pins/u1");
}

TEST(Seal, RoundTripsAndUsesAFreshNonceEachTime)
{
    const SymmetricKey key = SymmetricKey::random();
    const std::string first = sealText("hunter2", key, "item/a/1/1");
    const std::string second = sealText("hunter2", key, "item/a/1/1");
    EXPECT_NE(first, second);
    // Nonce and tag take 28 bytes and the ciphertext is as long as the plaintext, 7 for "hunter2".
    EXPECT_EQ(base64Decode(first)->size(), 28u + 7u);
    EXPECT_EQ(openText(first, key, "item/a/1/1"), "hunter2");
    EXPECT_EQ(openText(second, key, "item/a/1/1"), "hunter2");
}

TEST(Open, FailsAuthenticationUnderAnyOtherBindingOrKey)
{
    const SymmetricKey key = SymmetricKey::random();
    const std::string box = sealText("secret", key, "item/a/1/1");
    EXPECT_THROW(open(box, key, "item/a/1/2"), AuthenticationFailure);
    // A trailing space is enough to fail, so the binding is used as it stands, without trimming.
    EXPECT_THROW(open(box, key, "item/a/1/1 "), AuthenticationFailure);
    EXPECT_THROW(open(box, SymmetricKey::random(), "item/a/1/1"), AuthenticationFailure);
}

TEST(Open, FailsAuthenticationWhenAnyByteIsAltered)
{
    const SymmetricKey key = SymmetricKey::random();
    const Bytes box = *base64Decode(sealText("secret", key, "b"));
    for (std::size_t i = 0; i < box.size(); ++i) {
        Bytes altered = box;
        altered[i] ^= 0x01;
        // Encoding the altered bytes again keeps the text valid base64, so the refusal comes from
        // authentication. The loop runs over all 34 bytes, nonce and tag included.
        EXPECT_THROW(open(base64Encode(altered), key, "b"), AuthenticationFailure) << "byte " << i;
    }
}

TEST(Open, RefusesMalformedBoxesAsInvalidCiphertext)
{
    const SymmetricKey key = SymmetricKey::random();
    const std::string box = sealText("secret", key, "b");
    // These texts must be refused for their form, with a different exception from that of an
    // altered box. The row of 28 bytes is long enough for nonce and tag, yet is refused because
    // nothing is left for a plaintext.
    const std::string cases[] = {
        box.substr(0, 8) + " " + box.substr(8),
        box.substr(0, 8) + "\n" + box.substr(8),
        base64Encode(Bytes(28, 1)), // nonce and tag only: an empty plaintext
        base64Encode(Bytes(5, 1)),
        "",
        box.substr(0, box.size() - 1),
    };
    for (const auto& text : cases) {
        EXPECT_THROW(open(text, key, "b"), InvalidCiphertext) << text;
    }
}

TEST(Derive, RefusesSaltsOtherThan16Bytes)
{
    EXPECT_THROW(derive("pw", Bytes(15), 1000), InvalidCiphertext);
    EXPECT_THROW(derive("pw", Bytes(17), 1000), InvalidCiphertext);
}

TEST(Derive, RefusesIterationCountsThePrimitiveCannotRun)
{
    EXPECT_THROW(derive("pw", salt16, 0), InvalidCiphertext);
    // 0x80000000 is 2147483648, one more than the largest int, the type in which OpenSSL's PBKDF2
    // function takes the count.
    EXPECT_THROW(derive("pw", salt16, 0x80000000u), InvalidCiphertext);
}

TEST(Derive, MatchesPbkdf2OfTheUtf8Password)
{
    const SymmetricKey key = derive("pässword", salt16, 1000);
    std::uint8_t expected[32];
    const std::string utf8 = "pässword";
    // The reference gets the literal's bytes without normalization, so the keys agree only because
    // the literal is already in normalized form. The length passed is in bytes, not characters.
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()), salt16.data(), 16, 1000,
                                EVP_sha256(), 32, expected),
              1);
    EXPECT_TRUE(std::equal(key.bytes().begin(), key.bytes().end(), expected));
}

struct Equivalent {
    const char* name;
    std::string_view first;
    std::string_view second;
};

class DeriveNormalizes : public testing::TestWithParam<Equivalent> {};

TEST_P(DeriveNormalizes, EquivalentPasswordsGiveTheSameKey)
{
    const SymmetricKey a = derive(GetParam().first, salt16, 1000);
    const SymmetricKey b = derive(GetParam().second, salt16, 1000);
    EXPECT_TRUE(std::ranges::equal(a.bytes(), b.bytes()));
    // Without an unrelated password for comparison, a derivation that ignored its input would pass
    // as well.
    const SymmetricKey other = derive("something else", salt16, 1000);
    EXPECT_FALSE(std::ranges::equal(a.bytes(), other.bytes()));
}

// The accent pair is equal under canonical normalization already. The fullwidth 7 and the ligature
// become "7" and "fi" only under the compatibility form, so these rows tell NFKC from NFC.
INSTANTIATE_TEST_SUITE_P(Nfkc, DeriveNormalizes,
                         testing::Values(Equivalent{"precomposed", "caf\u00e9", "cafe\u0301"},
                                         Equivalent{"fullwidth digit", "pin\uff17", "pin7"},
                                         Equivalent{"ligature", "\ufb01sh", "fish"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept spaces in the names of parameterized
                             // tests, so "fullwidth digit" becomes "fullwidth_digit".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Members are initialized in the order they are declared, and `wrapped` uses the four above it, so
// it has to stay last. GoogleTest builds a new fixture for each test, which gives each its own
// keys.
class WrapTest : public testing::Test {
protected:
    const PrivateKey recipient = PrivateKey::generateCompactRepresentable();
    const std::string recipientPublic = base64Encode(recipient.publicKey().der());
    const SymmetricKey itemKey = SymmetricKey::random();
    const std::string binding = "wrap/item/x/1/u/1";
    const std::string wrapped = wrap(itemKey.bytes(), recipientPublic, binding);
};

TEST_F(WrapTest, UnwrapsToTheSameKeyAndIsFreshEachTime)
{
    const std::string again = wrap(itemKey.bytes(), recipientPublic, binding);
    EXPECT_NE(wrapped, again);
    // Comparing the fields one by one shows that the ephemeral key and the salt are both new; the
    // whole texts would differ even if only one of them were.
    EXPECT_NE(splitWrap(wrapped)[1], splitWrap(again)[1]);
    EXPECT_NE(splitWrap(wrapped)[2], splitWrap(again)[2]);
    EXPECT_TRUE(std::ranges::equal(unwrap(wrapped, recipient, binding).bytes(), itemKey.bytes()));
    EXPECT_TRUE(std::ranges::equal(unwrap(again, recipient, binding).bytes(), itemKey.bytes()));
}

TEST_F(WrapTest, HasFourFieldsWithAnUncompressedEphemeralKeyAnd16ByteSalt)
{
    const auto fields = splitWrap(wrapped);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], "v1");
    const PublicKey ephemeral = PublicKey::fromBase64(fields[1]);
    // Parsing the key and encoding it again must give the same text, so the field already holds
    // the encoding that der() produces.
    EXPECT_EQ(base64Encode(ephemeral.der()), fields[1]);
    EXPECT_EQ(base64Decode(fields[1])->size(), 91u); // SPKI with a 65-byte uncompressed point
    EXPECT_EQ(base64Decode(fields[2])->size(), 16u);
    // The sealed item key: 28 bytes of nonce and tag and 32 of key, 60 in all.
    EXPECT_EQ(base64Decode(fields[3])->size(), 28u + 32u);
}

TEST_F(WrapTest, FailsAuthenticationForAnotherBindingOrRecipient)
{
    EXPECT_THROW(unwrap(wrapped, recipient, "wrap/item/x/2/u/1"), AuthenticationFailure);
    EXPECT_THROW(unwrap(wrapped, PrivateKey::generateCompactRepresentable(), binding), AuthenticationFailure);
}

TEST_F(WrapTest, RefusesMalformedWrapsAsInvalidCiphertext)
{
    const auto f = splitWrap(wrapped);
    const auto sixteenByteBox = seal(Bytes(16, 7), itemKey, binding);
    // Each row spoils one thing and keeps the other fields from a valid wrap: the number of
    // fields, the version, which is case-sensitive, the salt's length on both sides of 16, or a
    // stray space or line break.
    const std::vector<std::vector<std::string>> cases = {
        {f[0], f[1], f[2]},
        {f[0], f[1], f[2], f[3], f[3]},
        {"V1", f[1], f[2], f[3]},
        {"v2", f[1], f[2], f[3]},
        {f[0], f[1], base64Encode(Bytes(15, 1)), f[3]},
        {f[0], f[1], base64Encode(Bytes(17, 1)), f[3]},
        {f[0], f[1], f[2] + " ", f[3]},
        {f[0], f[1] + "\n", f[2], f[3]},
    };
    for (const auto& fields : cases) {
        EXPECT_THROW(unwrap(joinWrap(fields), recipient, binding), InvalidCiphertext) << joinWrap(fields);
    }
}

TEST_F(WrapTest, RefusesAWrappedValueThatIsNot32Bytes)
{
    // A correct wrap of 16 bytes: everything authenticates, only the size is wrong.
    const std::string shortWrap = wrap(Bytes(16, 7), recipientPublic, binding);
    EXPECT_THROW(unwrap(shortWrap, recipient, binding), InvalidCiphertext);
}

TEST_F(WrapTest, PassesKeyParseFailuresThrough)
{
    const auto f = splitWrap(wrapped);
    // "YWJj" decodes to three bytes that are no key, while the unpadded "YWJ" below does not
    // decode at all, so the two fail with different exceptions.
    EXPECT_THROW(unwrap(joinWrap({f[0], "YWJj", f[2], f[3]}), recipient, binding), KeyParseError);
    EXPECT_THROW(wrap(itemKey.bytes(), "YWJj", binding), KeyParseError);
    EXPECT_THROW(wrap(itemKey.bytes(), "YWJ", binding), InvalidCiphertext);
}

TEST(EphemeralKeys, HaveACompactRepresentation)
{
    // An arbitrary key would meet the condition about half the time, so a single one proves
    // little; sixteen in a row would pass by chance about once in 65536 runs.
    for (int i = 0; i < 16; ++i) {
        const PublicKey key = PrivateKey::generateCompactRepresentable().publicKey();
        BIGNUM* y = nullptr;
        BIGNUM* p = nullptr;
        // OpenSSL allocates the number when it is handed a null pointer, so y and p have to be
        // freed below.
        ASSERT_EQ(EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_EC_PUB_Y, &y), 1);
        ASSERT_EQ(EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_EC_P, &p), 1);
        BIGNUM* negated = BN_new();
        BN_sub(negated, p, y);
        // The points with y and p - y share the same x. Requiring the smaller of the two lets x
        // alone identify the public key; the two are never equal, because p is odd.
        EXPECT_LT(BN_cmp(y, negated), 0);
        BN_free(y);
        BN_free(p);
        BN_free(negated);
    }
}
