/*
 * Checks both ends of the OAuth sign-in: the authorization URL and PKCE verifier made from a
 * project URL, and the code taken out of the callback URL. The first tests build a request and
 * compare its verifier, challenge and query with fixed expectations; the later ones feed callback
 * strings to the static code(). Expected failures are compared as BackendError values, so the
 * wrong kind of error fails a test just as no error does.
 */
#include "backend/backend_error.h"
#include "backend/oauth_request.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QUrl project(QStringLiteral("https://vault.example.org"));

TEST(OAuthRequest, VerifierIs43Base64UrlCharactersAndFreshEachTime)
{
    const OAuthRequest first(project);
    const OAuthRequest second(project);
    // 43 characters is what 32 bytes come to in base64url without padding: 256 bits / 6 = 42.67,
    // rounded up.
    const QRegularExpression base64Url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    EXPECT_TRUE(base64Url.match(first.verifier).hasMatch()) << first.verifier.toStdString();
    EXPECT_TRUE(base64Url.match(second.verifier).hasMatch()) << second.verifier.toStdString();
    EXPECT_NE(first.verifier, second.verifier);
}

TEST(OAuthRequest, ChallengeOfRfc7636AppendixBExample)
{
    EXPECT_EQ(OAuthRequest::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(OAuthRequest, AuthorizationUrlCarriesExactlyTheSixItemsInOrder)
{
    const OAuthRequest request(project);
    EXPECT_EQ(request.url.toString(QUrl::RemoveQuery),
              QStringLiteral("https://vault.example.org/auth/v1/authorize"));
    // The comparison below sees decoded values only, so the encoded form of the space is checked
    // here.
    EXPECT_TRUE(request.url.query(QUrl::FullyEncoded).contains(QStringLiteral("scopes=email%20profile")));

    // Comparing lists covers order and count, so an extra, missing or repeated item fails too. The
    // challenge is computed from the request's own verifier, which proves that the two belong
    // together.
    const QList<std::pair<QString, QString>> expected{
        {"provider", "azure"},
        {"redirect_to", "norvvault://auth/callback"},
        {"scopes", "email profile"},
        {"prompt", "select_account"},
        {"code_challenge", OAuthRequest::challenge(request.verifier)},
        {"code_challenge_method", "s256"}};
    EXPECT_EQ(QUrlQuery(request.url).queryItems(QUrl::FullyDecoded), expected);
}

TEST(OAuthRequest, UnusableProjectUrlIsAConfigurationError)
{
    try {
        // The braces matter: with parentheses, OAuthRequest request(QUrl()) would declare a
        // function and construct nothing.
        OAuthRequest request{QUrl()};
        FAIL() << "formed " << request.url.toString().toStdString();
    } catch (const BackendError& error) {
        EXPECT_EQ(error, BackendError::configuration());
    }
}

struct Callback {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    const char* url;
};

class CallbackRejected : public testing::TestWithParam<Callback> {};

TEST_P(CallbackRejected, AsInvalidResponse)
{
    try {
        const QString code = OAuthRequest::code(QString::fromUtf8(GetParam().url));
        FAIL() << "accepted code " << code.toStdString();
    } catch (const BackendError& error) {
        EXPECT_EQ(error, BackendError::invalidResponse());
    }
}

// QUrl lower-cases scheme and host when it parses, so the two cases in capitals pass only if the
// text is checked as it was received. An error item spoils the callback even when it is empty and
// a valid code stands beside it, as in "error_code=&code=a".
INSTANTIATE_TEST_SUITE_P(
    OAuthRequest, CallbackRejected,
    testing::Values(Callback{"EmptyCode", "norvvault://auth/callback?code="},
                    Callback{"CodeWithoutValue", "norvvault://auth/callback?code"},
                    Callback{"TwoCodes", "norvvault://auth/callback?code=a&code=b"},
                    Callback{"NoCode", "norvvault://auth/callback?state=x"},
                    Callback{"ErrorBesideCode", "norvvault://auth/callback?code=a&error=access_denied"},
                    Callback{"EmptyErrorCode", "norvvault://auth/callback?error_code=&code=a"},
                    Callback{"OtherScheme", "https://auth/callback?code=a"},
                    Callback{"SchemeInCapitals", "NORVVAULT://auth/callback?code=a"},
                    Callback{"TrailingSlash", "norvvault://auth/callback/?code=a"},
                    Callback{"OtherHost", "norvvault://login/callback?code=a"},
                    Callback{"HostInCapitals", "norvvault://AUTH/callback?code=a"},
                    Callback{"ExplicitPort", "norvvault://auth:443/callback?code=a"},
                    Callback{"UserName", "norvvault://user@auth/callback?code=a"},
                    Callback{"Fragment", "norvvault://auth/callback?code=a#top"},
                    Callback{"NoQuery", "norvvault://auth/callback"},
                    Callback{"NotAUrl", "norvvault://auth/callback?code=%zz"}),
    [](const testing::TestParamInfo<Callback>& info) { return info.param.name; });

TEST(OAuthRequest, CodeOfTheCallback)
{
    EXPECT_EQ(OAuthRequest::code(QStringLiteral("norvvault://auth/callback?code=abc-123")),
              QStringLiteral("abc-123"));
}

TEST(OAuthRequest, CodeIsPercentDecodedAndOtherItemsIgnored)
{
    // "a%2Fb" comes back as "a/b". Item names are case-sensitive, so "Code" is just another item
    // and does not count as a second code.
    EXPECT_EQ(OAuthRequest::code(QStringLiteral("norvvault://auth/callback?state=s&code=a%2Fb&Code=x")),
              QStringLiteral("a/b"));
}

} // namespace
