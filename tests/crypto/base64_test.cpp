/*
 * Checks base64 encoding together with strict decoding. Known pairs are tested in both directions,
 * then one buffer holding each byte value once, and finally a table of malformed texts. Decoding
 * returns an optional, and a refusal is an empty one rather than an exception.
 */
#include "crypto/base64.h"

#include <gtest/gtest.h>

using VaultCrypto::base64Decode;
using VaultCrypto::base64Encode;
using VaultCrypto::Bytes;

namespace {

Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

struct RoundTrip {
    std::string_view plain;
    std::string_view encoded;
};

class Base64RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(Base64RoundTrip, EncodesWithPaddingAndDecodesBack)
{
    EXPECT_EQ(base64Encode(bytesOf(GetParam().plain)), GetParam().encoded);
    // An empty optional is unequal to any value, so a refused text fails here too. For the pair of
    // empty texts this requires an engaged result holding zero bytes.
    EXPECT_EQ(base64Decode(GetParam().encoded), bytesOf(GetParam().plain));
}

// RFC 4648 section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64RoundTrip,
                         testing::Values(RoundTrip{"", ""}, RoundTrip{"f", "Zg=="}, RoundTrip{"fo", "Zm8="},
                                         RoundTrip{"foo", "Zm9v"}, RoundTrip{"foob", "Zm9vYg=="},
                                         RoundTrip{"fooba", "Zm9vYmE="}, RoundTrip{"foobar", "Zm9vYmFy"}));

TEST(Base64, EncodesEveryByteValueAndTheFullAlphabet)
{
    // Bytes 0 to 255 in order reach both special characters: the triple f9 fa fb begins with the
    // six bits 62, which is '+', and fc fd fe begins with 63, which is '/'.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    const std::string text = base64Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(base64Decode(text), all);
}

class Base64Refuses : public testing::TestWithParam<std::string_view> {};

TEST_P(Base64Refuses, MalformedText)
{
    EXPECT_FALSE(base64Decode(GetParam()).has_value()) << GetParam();
}

// In "Zh==" the 'h' is 33, binary 100001, and its last four bits belong to no byte; only 'g',
// 100000, leaves them zero. The NUL case needs its explicit length, since a plain literal would
// end at the NUL and become the valid "Zm9v".
INSTANTIATE_TEST_SUITE_P(Strict, Base64Refuses,
                         testing::Values("Zg",                            // unpadded
                                         "Zm8",                           // unpadded
                                         "Zm9v\n",                        // line break
                                         "Zm9v Zm9v",                     // space
                                         " Zm9v",                         // leading space
                                         "Zm9-",                          // URL-safe alphabet
                                         "Zm9_",                          // URL-safe alphabet
                                         "Z===",                          // too much padding
                                         "Zg==Zg==",                      // padding inside
                                         "=Zm9",                          // padding first
                                         "Zh==",                          // non-zero unused bits
                                         "Zm9=",                          // non-zero unused bits
                                         std::string_view("Zm9v\0", 5))); // trailing NUL

} // namespace
