/*
 * Checks which WebVaultURL settings count as a usable address and that everything else gives
 * nullopt instead of an error. Most cases pass a single value straight to the parser, while the
 * last test goes through a bundle's info.json and so covers the file handling too.
 */
#include "backend/web_vault_url.h"
#include "bundle/resource_bundle.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

namespace {

std::optional<QUrl> withSetting(const QJsonValue& value)
{
    return WebVaultUrl::fromInfo({{"WebVaultURL", value}});
}

TEST(WebVaultUrl, TakesAnHttpsPasswordsPage)
{
    // A port is allowed and stays in the result.
    EXPECT_EQ(withSetting("https://portal.example.org/passwords"),
              QUrl("https://portal.example.org/passwords"));
    EXPECT_EQ(withSetting("https://portal.example.org:8443/passwords"),
              QUrl("https://portal.example.org:8443/passwords"));
}

// The name becomes part of the generated test name, so it must be unique and contain only letters
// and digits here.
struct Refused {
    const char* name;
    QJsonValue value;
};

class WebVaultUrlRefused : public testing::TestWithParam<Refused> {};

TEST_P(WebVaultUrlRefused, CountsAsNotConfigured)
{
    EXPECT_EQ(withSetting(GetParam().value), std::nullopt);
}

// Many rows change one part of the accepted address. The path must be exactly /passwords, so both
// /passwords/ and /passwords/export fail, and a leading space is not trimmed away. Undefined
// stands for a setting that is not there.
INSTANTIATE_TEST_SUITE_P(
    Settings, WebVaultUrlRefused,
    testing::Values(Refused{"Missing", QJsonValue::Undefined}, Refused{"Number", 3}, Refused{"Empty", ""},
                    Refused{"PlainHttp", "http://portal.example.org/passwords"},
                    Refused{"OtherScheme", "javascript:alert(1)"}, Refused{"FileScheme", "file:///passwords"},
                    Refused{"NoPath", "https://portal.example.org"},
                    Refused{"OtherPath", "https://portal.example.org/admin"},
                    Refused{"LongerPath", "https://portal.example.org/passwords/export"},
                    Refused{"TrailingSlash", "https://portal.example.org/passwords/"},
                    Refused{"Query", "https://portal.example.org/passwords?next=https://evil.example"},
                    Refused{"Fragment", "https://portal.example.org/passwords#x"},
                    Refused{"UserInfo", "https://user@portal.example.org/passwords"},
                    Refused{"Space", " https://portal.example.org/passwords"},
                    Refused{"NoHost", "https:///passwords"}),
    [](const auto& info) { return info.param.name; });

TEST(WebVaultUrl, ReadsTheSettingsFileOfTheBundle)
{
    // One bundle object is used for a missing file, a valid file and JSON cut off midway. The
    // answer changes each time, so read must look at the file anew on every call.
    const TemporaryDirectory directory;
    const ResourceBundle bundle(directory.path());
    EXPECT_EQ(WebVaultUrl::read(bundle), std::nullopt);
    directory.write("info.json", R"({"WebVaultURL": "https://portal.example.org/passwords"})");
    EXPECT_EQ(WebVaultUrl::read(bundle), QUrl("https://portal.example.org/passwords"));
    directory.write("info.json", R"({"WebVaultURL": )");
    EXPECT_EQ(WebVaultUrl::read(bundle), std::nullopt);
}

} // namespace
