/*
 * Checks the seeded organization from the outside, over HTTP, with the client's own parsing and
 * decryption code. A sign-in gives a token, the token fetches the vault state, and a session built
 * from the user id, the key record and the password turns that state into readable contents.
 * GoogleTest builds a new fixture, and with it a new server, for each test, so the item that one
 * test stores does not disturb the exact counts in the others.
 */
#include "crypto/session.h"
#include "demo_seed.h"
#include "records/vault_state.h"
#include "records/write_records.h"
#include "server_process.h"
#include "test_client.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using nlohmann::json;
namespace Demo = DevServer::Demo;

class DemoOrganization : public ::testing::Test {
protected:
    // Must stay above the client: members are initialized in declaration order, and the client
    // asks this object for its port.
    ServerProcess server{{"--seed", "demo"}};
    TestClient client{server.port()};

    // Hands the token out through the parameter before the vault request is made, so the caller
    // can go on with it even when that request is refused.
    httplib::Result stateReply(const Demo::Account& account, std::string& token)
    {
        token = client.signIn(std::string(account.id)).value("access_token", "");
        return client.rpc("vault_state", json::object(), token);
    }

    // For accounts that should get a vault. A wrong status is reported without ending the test,
    // and a missing reply is replaced by an empty object so that no null result is dereferenced.
    VaultState state(const Demo::Account& account, std::string& token)
    {
        const auto reply = stateReply(account, token);
        EXPECT_EQ(status(reply), 200);
        return VaultState::fromJson(reply ? reply->body : std::string("{}"));
    }

    // A set makes the comparison independent of entry order. Two entries with the same title would
    // count once, so it cannot reveal duplicates.
    static std::set<std::string> titles(const VaultContents& contents)
    {
        std::set<std::string> titles;
        for (const VaultEntry& entry : contents.entries()) {
            titles.insert(entry.content.title);
        }
        return titles;
    }
};

TEST_F(DemoOrganization, TheMembersVaultUnlocksWithTheDemoPasswordAndDecrypts)
{
    std::string token;
    const VaultState vault = state(Demo::member, token);
    // Fatal, because the key record is dereferenced for the session below.
    ASSERT_TRUE(vault.me);
    EXPECT_TRUE(vault.canCreate);
    EXPECT_TRUE(vault.encryptedPins);

    const VaultCrypto::Session session(vault.userId, *vault.me, Demo::member.password);
    const VaultContents contents = session.decrypt(vault);
    EXPECT_EQ(titles(contents),
              (std::set<std::string>{"GitHub organization", "Build server", "Social media account",
                                     "Brand guidelines", "Payroll portal", "Office Wi-Fi"}));
    // An item that cannot be decrypted is counted here and missing from the titles: six titles and
    // this one make up the seven items the state holds for the member.
    EXPECT_EQ(contents.unavailableCount(), 1) << "Legacy CRM is wrapped for a retired key";
    EXPECT_EQ(contents.categories().size(), 3u);

    const auto github =
        std::find_if(contents.entries().begin(), contents.entries().end(),
                     [](const VaultEntry& entry) { return entry.content.title == "GitHub organization"; });
    ASSERT_NE(github, contents.entries().end());
    EXPECT_EQ(github->category, "Engineering");
    EXPECT_EQ(github->content.tags, (std::vector<std::string>{"dev", "source"}));
    ASSERT_EQ(github->content.fields.size(), 2u);
    EXPECT_TRUE(github->content.fields[0].isDescription());
    EXPECT_TRUE(github->content.fields[1].secret);

    // One category at each of the levels 1, 2 and 3 accounts for the three categories expected
    // above.
    const auto levels = [&](std::int64_t level) {
        return std::count_if(vault.categories.begin(), vault.categories.end(),
                             [&](const VaultState::Category& category) { return category.level == level; });
    };
    EXPECT_EQ(levels(1), 1);
    EXPECT_EQ(levels(2), 1);
    EXPECT_EQ(levels(3), 1);
    EXPECT_EQ(std::count_if(vault.items.begin(), vault.items.end(),
                            [](const VaultState::Item& item) { return !item.categoryId; }),
              1);
}

// The reader's five titles include Legacy CRM, which the member cannot open, and lack Payroll
// portal and Office Wi-Fi. With nothing unavailable, those five are all the items the state lists
// for this account.
TEST_F(DemoOrganization, TheReaderOpensEverythingSharedWithIt)
{
    std::string token;
    const VaultState vault = state(Demo::reader, token);
    EXPECT_FALSE(vault.canCreate);
    const VaultContents contents =
        VaultCrypto::Session(vault.userId, *vault.me, Demo::reader.password).decrypt(vault);
    EXPECT_EQ(titles(contents), (std::set<std::string>{"GitHub organization", "Build server", "Legacy CRM",
                                                       "Social media account", "Brand guidelines"}));
    EXPECT_EQ(contents.unavailableCount(), 0);
    for (const VaultState::Category& category : vault.categories) {
        EXPECT_EQ(category.level, 1);
    }
}

// Follows a new item all the way round: the preview names the recipients, the session encrypts for
// them, the server stores the result, and another account decrypts it.
TEST_F(DemoOrganization, AnItemMadeByTheClientFromThePreviewIsStoredForEveryMember)
{
    std::string token;
    const VaultState vault = state(Demo::member, token);
    const VaultCrypto::Session session(vault.userId, *vault.me, Demo::member.password);
    const VaultContents before = session.decrypt(vault);
    // Category names are readable only after decryption, so the contents are searched for the id
    // that the preview and the save both need.
    const auto engineering =
        std::find_if(before.categories().begin(), before.categories().end(),
                     [](const auto& category) { return category.name == "Engineering"; });
    ASSERT_NE(engineering, before.categories().end());

    const auto preview =
        client.rpc("vault_preview",
                   {{"p_change", {{"op", "members"}, {"kind", "category"}, {"id", engineering->id}}}}, token);
    ASSERT_EQ(status(preview), 200);
    std::vector<VaultRecipient> recipients;
    const json plan = json::parse(preview->body);
    for (const json& recipient : plan.at("resources").at(0).at("recipients")) {
        recipients.push_back(VaultRecipient::fromJson(recipient));
    }
    // A count other than two means that the seeded membership of the category has changed, which
    // would also change who can open the new item.
    EXPECT_EQ(recipients.size(), 2u);

    const NewVaultItem item = session.newItem({.title = "Staging database",
                                               .url = "https://db.staging.norv.example",
                                               .username = "app",
                                               .password = "s3cret",
                                               .notes = "",
                                               .tags = {},
                                               .fields = {}},
                                              recipients, vault.encryptedPins);
    // Each wrap passes through its text form, so the array holds plain json values whatever JSON
    // type toJson returns.
    json wraps = json::array();
    for (const VaultKeyWrap& wrap : item.wraps) {
        wraps.push_back(json::parse(wrap.toJson().dump()));
    }
    // The id, ciphertext and wraps all come from the same newItem call and belong together; wraps
    // from another call would not fit this ciphertext.
    ASSERT_EQ(status(client.rpc("vault_save_item",
                                {{"p_id", item.id},
                                 {"p_category", engineering->id},
                                 {"p_expected_version", nullptr},
                                 {"p_key_epoch", 1},
                                 {"p_ciphertext", item.ciphertext},
                                 {"p_changed_fields", json::array()},
                                 {"p_wraps", wraps}},
                                token)),
              204);

    // The reader's state is fetched after the save. The 204 only shows that the server accepted
    // the item, while finding its title here shows that the wrap made for this recipient really
    // opens it.
    std::string readerToken;
    const VaultState readerVault = state(Demo::reader, readerToken);
    const VaultContents readerContents =
        VaultCrypto::Session(readerVault.userId, *readerVault.me, Demo::reader.password).decrypt(readerVault);
    EXPECT_TRUE(titles(readerContents).contains("Staging database"));
}

TEST_F(DemoOrganization, TheProfilesCoverTheClientsChecks)
{
    struct Expected {
        // A reference, so an account listed below has to outlive the loop; the demo accounts do,
        // being constants outside this function.
        const Demo::Account& account;
        const char* tenant;
        const char* authMethod;
        bool enabled;
    };
    // Keeps the text alive for the c_str() pointers in the table, which would dangle if they were
    // taken from a temporary.
    const std::string organization = NORVVAULT_ENTRA_TENANT;
    for (const Expected& expected : {Expected{Demo::member, organization.c_str(), "entra", true},
                                     Expected{Demo::disabled, organization.c_str(), "entra", false},
                                     Expected{Demo::otherTenant, Demo::otherTenantId.data(), "entra", true},
                                     Expected{Demo::notEntra, organization.c_str(), "password", true}}) {
        const std::string id(expected.account.id);
        const std::string token = client.signIn(id).value("access_token", "");
        const auto reply = client.get(
            "/rest/v1/user_profiles?select=id,tenant_id,object_id,auth_method,enabled&id=eq." + id, token);
        ASSERT_EQ(status(reply), 200);
        // The filter asks for a single id. If no row comes back, at(0) throws and the test fails
        // instead of passing without a check.
        const json row = json::parse(reply->body).at(0);
        EXPECT_EQ(row.at("tenant_id"), expected.tenant) << id;
        EXPECT_EQ(row.at("auth_method"), expected.authMethod) << id;
        EXPECT_EQ(row.at("enabled"), expected.enabled) << id;
        EXPECT_TRUE(row.at("object_id").is_string()) << id;
    }
}

// The two 403 rows differ in their permissions: the disabled account still lists credentials.read,
// while the account without permission does not. An account without keys is no refusal either: it
// gets 200 and a state with no key record.
TEST_F(DemoOrganization, EachKindOfUserGetsItsVaultState)
{
    struct Expected {
        const Demo::Account& account;
        int status;
        bool hasKeys;
        std::size_t categories;
        std::size_t items;
        bool mayRead;
    };
    for (const Expected& expected :
         {Expected{Demo::member, 200, true, 3, 7, true}, Expected{Demo::reader, 200, true, 2, 5, true},
          Expected{Demo::disabled, 403, false, 0, 0, true},
          Expected{Demo::otherTenant, 200, true, 0, 0, true},
          Expected{Demo::withoutKeys, 200, false, 0, 0, true},
          Expected{Demo::notEntra, 200, true, 0, 0, true},
          Expected{Demo::withoutPermission, 403, false, 0, 0, false}}) {
        std::string token;
        const auto reply = stateReply(expected.account, token);
        ASSERT_EQ(status(reply), expected.status) << expected.account.name;
        // Asked with the token from the sign-in above, and for refused accounts as well, so this
        // has to come before the loop skips them.
        const auto permissions = client.rpc("current_permissions", json::object(), token);
        ASSERT_EQ(status(permissions), 200);
        const json list = json::parse(permissions->body);
        EXPECT_EQ(std::find(list.begin(), list.end(), "credentials.read") != list.end(), expected.mayRead)
            << expected.account.name;
        // A refusal carries no vault state to parse.
        if (expected.status != 200) {
            continue;
        }
        const VaultState vault = VaultState::fromJson(reply->body);
        EXPECT_EQ(vault.userId, expected.account.id);
        EXPECT_EQ(vault.me.has_value(), expected.hasKeys) << expected.account.name;
        EXPECT_EQ(vault.categories.size(), expected.categories) << expected.account.name;
        EXPECT_EQ(vault.items.size(), expected.items) << expected.account.name;
    }
}

} // namespace
