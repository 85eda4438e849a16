/*
 * Imports the test organization into a database in a temporary directory and reads it back through
 * VaultTables. The broken variants check that an import is all or nothing: clearing and importing
 * share one write, so a document refused halfway must leave the earlier data in place.
 */
#include "storage.h"
#include "support/temporary_directory.h"
#include "test_organization.h"
#include "vault_import.h"
#include "vault_tables.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class VaultImport : public ::testing::Test {
protected:
    TemporaryDirectory files;
    // Declared after `files`, whose path it needs; members are destroyed in reverse order, so the
    // storage goes before its directory.
    DevServer::Storage storage{(files.path() / "data.sqlite3").string()};

    std::size_t userCount()
    {
        return storage.read(
            [](DevServer::Database& db) { return DevServer::VaultTables(db).users().size(); });
    }

    void replaceWith(const json& document)
    {
        // Both steps belong in a single write. If clearData ran in a write of its own, a failed
        // import would leave an empty database.
        storage.write([&](DevServer::Database& db) {
            DevServer::clearData(db);
            DevServer::importVault(db, document.dump());
        });
    }
};

TEST_F(VaultImport, StoresUsersWithTheirKeysAndRights)
{
    replaceWith(TestOrganization::document());
    const auto writer = storage.read(
        [](DevServer::Database& db) { return DevServer::VaultTables(db).user(TestOrganization::writer); });
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->canCreate);
    EXPECT_EQ(writer->permissions, std::vector<std::string>{"credentials.read"});
    ASSERT_TRUE(writer->keys);
    EXPECT_EQ(writer->keys->publicKey, TestOrganization::publicKeyOf(TestOrganization::writer));
    EXPECT_EQ(userCount(), 5u);
}

// Each case changes a fresh document, so no change leaks into another case.
json broken(const std::function<void(json&)>& change)
{
    json document = TestOrganization::document();
    change(document);
    return document;
}

struct BrokenCase {
    const char* name;
    json document;
};

class BrokenVaultImport : public VaultImport, public ::testing::WithParamInterface<BrokenCase> {};

// The first import must succeed to give the second something to lose. The five users counted
// afterwards are those of the first import, since clearData had already run when the second threw.
TEST_P(BrokenVaultImport, ChangesNothing)
{
    replaceWith(TestOrganization::document());
    EXPECT_THROW(replaceWith(GetParam().document), DevServer::ImportError);
    EXPECT_EQ(userCount(), 5u);
}

// Index 0 is the writer among the users, `shared` among the categories and `sharedItem` among the
// items. The cases cover missing members, wrong types (1 is not accepted for true), a duplicate id
// and references to records that do not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenVaultImport,
    ::testing::Values(
        BrokenCase{"NoItems", broken([](json& d) { d.erase("items"); })},
        BrokenCase{"UserIdNotUuid", broken([](json& d) { d["users"][0]["id"] = "alice"; })},
        BrokenCase{"EnabledAsNumber", broken([](json& d) { d["users"][0]["enabled"] = 1; })},
        BrokenCase{"KeysWithoutSalt", broken([](json& d) { d["users"][0]["keys"]["kdf"].erase("salt"); })},
        BrokenCase{"DuplicateUser", broken([](json& d) { d["users"].push_back(d["users"][0]); })},
        BrokenCase{"MemberUnknown", broken([](json& d) {
                       d["categories"][0]["members"][0]["userId"] = "b0000000-0000-4000-8000-000000000000";
                   })},
        BrokenCase{"ItemInUnknownCategory", broken([](json& d) {
                       d["items"][0]["categoryId"] = "b0000000-0000-4000-8000-000000000000";
                   })},
        BrokenCase{"WrapWithoutKeyVersion",
                   broken([](json& d) { d["items"][0]["wraps"][0].erase("keyVersion"); })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VaultImport, TextThatIsNotJsonIsRefused)
{
    // The parser's failure must arrive as an ImportError too, so callers need to catch just one
    // type.
    EXPECT_THROW(storage.write([](DevServer::Database& db) { DevServer::importVault(db, "{\"users\": ["); }),
                 DevServer::ImportError);
}

} // namespace
