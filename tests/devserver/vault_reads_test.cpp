/*
 * Calls the two read procedures, vault_state and vault_preview, over HTTP as different users of
 * the test organization and compares the JSON with what each user's memberships and wraps allow. A
 * call signs the user in first and uses the fresh access token as its bearer. Each test constructs
 * its own server, and the client takes its port from it, so the server must be declared first.
 */
#include "organization_server.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using namespace TestOrganization;

class VaultReadProcedures : public ::testing::Test {
protected:
    OrganizationServer server;
    TestClient client{server.port()};

    // Checks the status and returns the parsed body, or null JSON for anything but a 200. A test
    // that goes on to read a member of that null stops with an exception, since at() throws on it.
    json call(const std::string& user, const std::string& procedure, const json& arguments,
              int expected = 200)
    {
        const auto reply = client.rpc(procedure, arguments, client.signIn(user).value("access_token", ""));
        EXPECT_EQ(status(reply), expected) << procedure;
        return reply && reply->status == 200 ? json::parse(reply->body) : json();
    }

    json state(const std::string& user) { return call(user, "vault_state", json::object()); }

    // Keeps the order of the list, so comparing the result also checks the order in which the
    // server returns records.
    static std::vector<std::string> ids(const json& list)
    {
        std::vector<std::string> ids;
        for (const json& element : list) {
            ids.push_back(element.at("id"));
        }
        return ids;
    }

    // Gives null when the id is absent; tests use is_null() on the result to show that a record is
    // hidden from a user.
    static json byId(const json& list, const std::string& id)
    {
        for (const json& element : list) {
            if (element.at("id") == id) {
                return element;
            }
        }
        return nullptr;
    }
};

TEST_F(VaultReadProcedures, TheStateHoldsTheCallersKeysAndRights)
{
    const json writerState = state(writer);
    EXPECT_EQ(writerState.at("userId"), writer);
    EXPECT_EQ(writerState.at("canCreate"), true);
    EXPECT_EQ(writerState.at("me").at("keyVersion"), 1);
    EXPECT_EQ(writerState.at("me").at("publicKey"), publicKeyOf(writer));
    EXPECT_EQ(writerState.at("me").at("kdf").at("iterations"), 600000);
    EXPECT_TRUE(writerState.at("me").at("encryptedPins").is_null());
    EXPECT_EQ(state(reader).at("canCreate"), false);
}

// The plain json type sorts member names and would lose the order under test, so this test parses
// with ordered_json. Dumping that again without indentation must reproduce the body byte for byte,
// which rules out extra whitespace.
TEST_F(VaultReadProcedures, TheStateIsCompactJsonWithItsMembersInOrder)
{
    const auto reply =
        client.rpc("vault_state", json::object(), client.signIn(reader).value("access_token", ""));
    ASSERT_EQ(status(reply), 200);
    const auto state = nlohmann::ordered_json::parse(reply->body);
    EXPECT_EQ(reply->body, state.dump());
    const auto names = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& [name, value] : object.items()) {
            names.push_back(name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(state), (Names{"userId", "canCreate", "me", "items", "categories"}));
    ASSERT_FALSE(state.at("items").empty());
    EXPECT_EQ(names(state.at("items").front()),
              (Names{"id", "categoryId", "keyEpoch", "version", "ciphertext", "wrap"}));
    ASSERT_FALSE(state.at("categories").empty());
    EXPECT_EQ(names(state.at("categories").front()),
              (Names{"id", "keyEpoch", "encryptedName", "wrap", "level"}));
}

// Membership or a wrap is enough to see an item. The reader gets `unwrappedItem` through `shared`
// although it has no wrap for it, while the writer gets the uncategorized `writersItem` through
// its wrap alone.
TEST_F(VaultReadProcedures, TheStateShowsOnlyWhatTheCallerIsAMemberOfOrWrappedTo)
{
    const json writerState = state(writer);
    EXPECT_EQ(ids(writerState.at("categories")), (std::vector{shared, readOnly}));
    EXPECT_EQ(ids(writerState.at("items")), (std::vector{sharedItem, writersItem, unwrappedItem}));

    const json readerState = state(reader);
    EXPECT_EQ(ids(readerState.at("categories")), (std::vector{shared}));
    EXPECT_EQ(ids(readerState.at("items")), (std::vector{sharedItem, unwrappedItem}));
}

// The wrap is a plain string here, without the key version and user id it has in the import
// document. Parsed values are compared, so the layout of the raw strings does not matter.
TEST_F(VaultReadProcedures, EachRecordCarriesTheCallersWrapAndLevel)
{
    const json readerState = state(reader);
    const json category = byId(readerState.at("categories"), shared);
    EXPECT_EQ(category,
              json::parse(R"({"id": ")" + shared + R"(", "keyEpoch": 1, "encryptedName": "name-of-shared",
                                        "wrap": "wrap-of-)" +
                          reader + R"(", "level": 1})"));
    EXPECT_EQ(byId(readerState.at("items"), sharedItem),
              json::parse(R"({"id": ")" + sharedItem + R"(", "categoryId": ")" + shared + R"(", "keyEpoch": 1,
                              "version": 1, "ciphertext": "ciphertext-of-)" +
                          sharedItem + R"(",
                              "wrap": "item-wrap-of-)" +
                          reader + "\"}"));
    // An item seen through membership alone still has the "wrap" member, as null; at() would throw
    // if it were left out.
    EXPECT_TRUE(byId(readerState.at("items"), unwrappedItem).at("wrap").is_null());
    EXPECT_TRUE(byId(state(writer).at("items"), writersItem).at("categoryId").is_null());
}

// The membership counts even without keys: `shared` is listed for keyless, with a null wrap.
TEST_F(VaultReadProcedures, AUserWithoutKeysGetsNoKeyRecord)
{
    const json keylessState = state(keyless);
    EXPECT_TRUE(keylessState.at("me").is_null());
    EXPECT_TRUE(byId(keylessState.at("categories"), shared).at("wrap").is_null());
}

// This profile has a key record and may create, so the disabled flag outweighs both.
TEST_F(VaultReadProcedures, ADisabledProfileGetsNoVault)
{
    call(disabled, "vault_state", json::object(), 403);
    call(disabled, "vault_preview", {{"p_change", {{"op", "members"}, {"kind", "category"}, {"id", shared}}}},
         403);
}

// `shared` has four members but three recipients: keyless has no public key to wrap to and is left
// out. The colleague appears with version 3. Arrays compare element by element, so the order is
// part of the expectation. Level 1, which the reader has, is enough to ask.
TEST_F(VaultReadProcedures, PreviewNamesTheMembersWithKeysAtTheirCurrentVersion)
{
    const json plan = call(reader, "vault_preview",
                           {{"p_change", {{"op", "members"}, {"kind", "category"}, {"id", shared}}}});
    const json expected =
        json::parse(R"({"resources": [{"kind": "category", "id": ")" + shared + R"(",
        "recipients": [
            {"userId": ")" +
                    writer + R"(", "keyVersion": 1, "publicKey": "public-key-of-)" + writer + R"("},
            {"userId": ")" +
                    reader + R"(", "keyVersion": 1, "publicKey": "public-key-of-)" + reader + R"("},
            {"userId": ")" +
                    colleague + R"(", "keyVersion": 3, "publicKey": "public-key-of-)" + colleague + R"("}
        ]}]})");
    EXPECT_EQ(plan, expected);
}

// `secluded` exists but has no membership for the writer, and the second id does not exist. Both
// give 403, so the status does not tell a caller which ids are in use.
TEST_F(VaultReadProcedures, PreviewOfAForeignOrUnknownCategoryIsForbidden)
{
    call(writer, "vault_preview", {{"p_change", {{"op", "members"}, {"kind", "category"}, {"id", secluded}}}},
         403);
    call(writer, "vault_preview",
         {{"p_change",
           {{"op", "members"}, {"kind", "category"}, {"id", "c0000000-0000-4000-8000-00000000ffff"}}}},
         403);
}

} // namespace
