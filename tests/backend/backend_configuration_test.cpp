/*
 * Checks which settings BackendConfiguration takes and which it answers with an empty result. Most
 * tests start from one valid settings object, change a single setting and hand it to fromInfo
 * together with the project URL it must match. A second group takes its origins from a text table
 * that is read while GoogleTest registers the tests. The last tests go through read, which finds
 * the same settings in a bundle's info.json.
 */
#include "backend/backend_configuration.h"
#include "bundle/resource_bundle.h"
#include "support/temporary_directory.h"

#include <QJsonDocument>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QString expected = QStringLiteral("https://vault.example.org");
const QString tenant = QStringLiteral("6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f");

QJsonObject validInfo()
{
    return {{"SupabaseURL", expected}, {"SupabaseKey", "anon-key"}, {"EntraTenant", tenant}};
}

// Changes one setting of an otherwise valid object, so an empty result can only come from that
// setting. An undefined value stands for a missing key and removes it.
std::optional<BackendConfiguration> configurationWith(const char* key, const QJsonValue& value)
{
    QJsonObject info = validInfo();
    if (value.isUndefined()) {
        info.remove(QString::fromLatin1(key));
    } else {
        info.insert(QString::fromLatin1(key), value);
    }
    return BackendConfiguration::fromInfo(info, expected);
}

struct Case {
    const char* name;
    const char* key;
    QJsonValue value;
};

class ConfigurationAbsent : public testing::TestWithParam<Case> {};

// ValidSettingsGiveTheExactUrlKeyAndTenant is the counterpart: it shows that the unchanged
// settings pass, without which these refusals would prove nothing.
TEST_P(ConfigurationAbsent, ForInvalidSetting)
{
    EXPECT_FALSE(configurationWith(GetParam().key, GetParam().value).has_value());
}

// The URL must match as text, not merely lead to the same place: port 443 is the default for https
// and host names ignore case, yet both spellings are refused. The tenant must be the plain
// hyphenated form, although QUuid itself also reads one in braces.
INSTANTIATE_TEST_SUITE_P(
    Settings, ConfigurationAbsent,
    testing::Values(Case{"UrlMissing", "SupabaseURL", QJsonValue::Undefined},
                    Case{"UrlTrailingSlash", "SupabaseURL", expected + "/"},
                    Case{"UrlWithPath", "SupabaseURL", expected + "/rest"},
                    Case{"UrlOtherScheme", "SupabaseURL", "http://vault.example.org"},
                    Case{"UrlWithPort", "SupabaseURL", expected + ":443"},
                    Case{"UrlUpperCaseHost", "SupabaseURL", "https://VAULT.example.org"},
                    Case{"UrlWithSpace", "SupabaseURL", expected + " "},
                    Case{"UrlNotString", "SupabaseURL", 1},
                    Case{"KeyMissing", "SupabaseKey", QJsonValue::Undefined},
                    Case{"KeyEmpty", "SupabaseKey", ""}, Case{"KeyNumber", "SupabaseKey", 42},
                    Case{"TenantMissing", "EntraTenant", QJsonValue::Undefined},
                    Case{"TenantWithoutHyphens", "EntraTenant", "6f1f5a8e3c2b4d7a9e0f2a4b6c8d0e1f"},
                    Case{"TenantInBraces", "EntraTenant", "{6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f}"},
                    Case{"TenantNotHex", "EntraTenant", "6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1g"},
                    Case{"TenantNumber", "EntraTenant", 7}),
    [](const auto& info) { return info.param.name; });

TEST(Configuration, ValidSettingsGiveTheExactUrlKeyAndTenant)
{
    const auto configuration = BackendConfiguration::fromInfo(validInfo(), expected);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->url.toString(), expected);
    EXPECT_EQ(configuration->key, "anon-key");
    EXPECT_EQ(configuration->tenant, QUuid::fromString(tenant));
}

// A key is refused when empty but otherwise not trimmed or judged, so a single space is a key.
// Tenants are compared as UUID values, so upper case is the same tenant, and the all-zero UUID
// counts as well formed.
TEST(Configuration, KeepsTheKeyExactlyAndAcceptsUpperCaseTenants)
{
    const auto spaceKey = configurationWith("SupabaseKey", " ");
    ASSERT_TRUE(spaceKey);
    EXPECT_EQ(spaceKey->key, " ");
    const auto upper = configurationWith("EntraTenant", tenant.toUpper());
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->tenant, QUuid::fromString(tenant));
    EXPECT_TRUE(configurationWith("EntraTenant", "00000000-0000-0000-0000-000000000000"));
}

TEST(Configuration, LoopbackDevelopmentOriginWithPortIsAccepted)
{
    QJsonObject info = validInfo();
    info["SupabaseURL"] = "http://127.0.0.1:54321";
    EXPECT_TRUE(BackendConfiguration::fromInfo(info, "http://127.0.0.1:54321"));
}

struct Origin {
    std::string url;
    bool accepted;
};

// GoogleTest finds this by argument lookup and prints the URL for a failing case instead of the
// bytes of the struct.
void PrintTo(const Origin& origin, std::ostream* out)
{
    *out << origin.url;
}

// The cases of project_origins.txt, which the configure-time check of the project URL takes too.
std::vector<Origin> projectOrigins()
{
    std::ifstream file(PROJECT_ORIGINS_FILE);
    std::vector<Origin> origins;
    for (std::string line; std::getline(file, line);) {
        const auto space = line.find(' ');
        const std::string verdict = line.substr(0, space);
        if (verdict == "accept" || verdict == "refuse") {
            origins.push_back({line.substr(space + 1), verdict == "accept"});
        }
    }
    return origins;
}

class ProjectOrigin : public testing::TestWithParam<Origin> {};

// The URL is passed both as the setting and as the expected one, so the two always match and the
// verdict rests on the rule for origins alone.
TEST_P(ProjectOrigin, PlainHttpIsTakenOnlyForThisMachine)
{
    const QString url = QString::fromStdString(GetParam().url);
    QJsonObject info = validInfo();
    info["SupabaseURL"] = url;
    EXPECT_EQ(BackendConfiguration::fromInfo(info, url).has_value(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, ProjectOrigin, testing::ValuesIn(projectOrigins()), [](const auto& info) {
    std::string name = (info.param.accepted ? "Accepts_" : "Refuses_") + info.param.url;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// A file that can't be opened gives an empty list and thus no cases above; this test names that
// cause.
TEST(ProjectOrigins, TableIsFound)
{
    EXPECT_FALSE(projectOrigins().empty());
}

// Rewrites the same info.json step by step: valid, cut off in the middle, an array instead of an
// object, and finally gone. The last three must give an empty result, not an exception. The URL is
// expectedProjectUrl because read takes no expected URL from its caller.
TEST(Configuration, ReadsTheSettingsFileOfABundle)
{
    TemporaryDirectory directory;
    QJsonObject info = validInfo();
    info["SupabaseURL"] = BackendConfiguration::expectedProjectUrl;
    directory.write("info.json", QJsonDocument(info).toJson().toStdString());
    EXPECT_TRUE(BackendConfiguration::read(ResourceBundle(directory.path())));

    directory.write("info.json", "{\"SupabaseURL\": ");
    EXPECT_FALSE(BackendConfiguration::read(ResourceBundle(directory.path())));
    directory.write("info.json", "[]");
    EXPECT_FALSE(BackendConfiguration::read(ResourceBundle(directory.path())));
    std::filesystem::remove(directory.path() / "info.json");
    EXPECT_FALSE(BackendConfiguration::read(ResourceBundle(directory.path())));
}

TEST(Configuration, TheShippedSettingsAreAccepted)
{
    EXPECT_TRUE(BackendConfiguration::read(ResourceBundle(BUILD_DATA_DIR)));
}

} // namespace
