/*
 * Exercises the procedures that save items, categories and pins, through a signed-in client
 * against a server of its own for each test. Helpers build valid argument objects, and a refusal
 * case departs from them in the point it is about. Refusals are checked by comparing a user's
 * vault_state before and after the call; accepted writes answer 204 without content, so their
 * effect is read back through vault_state as well. Across the cases 400 stands for malformed
 * arguments, 403 for a caller who lacks the right, and 409 for a conflict with the stored data.
 */
#include "organization_server.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using namespace TestOrganization;

const std::string newId = "f0000000-0000-4000-8000-000000000001";

json wrap(const std::string& userId, int keyVersion)
{
    return {{"userId", userId}, {"keyVersion", keyVersion}, {"wrapped", "v1.new-wrap"}};
}

// The arguments of a creation: the expected version is null because there is no earlier version to
// name, and the key epoch of a new item is 1. Passing nullptr as the category makes the item
// uncategorized.
json itemArguments(const json& category, const json& wraps, const std::string& id = newId)
{
    return {{"p_id", id},       {"p_category", category},           {"p_expected_version", nullptr},
            {"p_key_epoch", 1}, {"p_ciphertext", "new-ciphertext"}, {"p_changed_fields", json::array()},
            {"p_wraps", wraps}};
}

// As for items, a null expected revision means that the category is new.
json categoryArguments(const json& wraps, const std::string& id = newId)
{
    return {
        {"p_id", id}, {"p_encrypted_name", "new-name"}, {"p_wraps", wraps}, {"p_expected_revision", nullptr}};
}

// Takes the arguments by value, so the change stays in the returned copy. An existing name is
// overwritten, which turns a valid set into one with a single wrong value.
json with(json arguments, const std::string& name, const json& value)
{
    arguments[name] = value;
    return arguments;
}

// The complete recipient list of `shared`: its members with a key record, each at the current key
// version. Keyless is a member too, but has no key to wrap to. The ids are defined earlier in this
// translation unit through the header, so they are initialized before this constant uses them.
const json sharedWraps = {wrap(writer, 1), wrap(reader, 1), wrap(colleague, 3)};

// One refused call: who makes it, with which arguments, and the status it must get. The name
// becomes the test's suffix and must be unique within its instantiation.
struct WriteCase {
    const char* name;
    std::string caller;
    const char* procedure;
    json arguments;
    int status;
};

class VaultWriteProcedures : public ::testing::Test {
protected:
    OrganizationServer server;
    TestClient client{server.port()};

    // Signs in anew for each call. No reply gives -1, which matches none of the expected statuses.
    int call(const std::string& user, const std::string& procedure, const json& arguments)
    {
        const auto reply = client.rpc(procedure, arguments, client.signIn(user).value("access_token", ""));
        return reply ? reply->status : -1;
    }

    json state(const std::string& user)
    {
        const auto reply =
            client.rpc("vault_state", json::object(), client.signIn(user).value("access_token", ""));
        return reply && reply->status == 200 ? json::parse(reply->body) : json();
    }

    // Null when the id is not in the list, which is how tests check that a record is hidden.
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

class VaultWriteRefusals : public VaultWriteProcedures, public ::testing::WithParamInterface<WriteCase> {};

// The colleague is the observer because it is a member of all three categories and so sees them
// and the items in them. The state is read through the same server before and after, so a partly
// stored write to these records would show as a difference.
TEST_P(VaultWriteRefusals, LeaveTheVaultUnchanged)
{
    const json before = state(colleague);
    EXPECT_EQ(call(GetParam().caller, GetParam().procedure, GetParam().arguments), GetParam().status);
    EXPECT_EQ(state(colleague), before);
}

// Cases about rights carry fitting wraps where they can: LevelOneCategory names exactly the two
// members of `readOnly`, so the writer's level 1 is what refuses it. For `shared` the wraps must
// match the recipients one to one: three entries at versions 1, 1 and 3. Two entries, a fourth for
// keyless, the writer twice, or version 2 for the colleague all give 409. An uncategorized item
// takes a wrap for its creator alone. An id is taken even when the caller cannot see the item that
// holds it, as with `secludedItem`.
INSTANTIATE_TEST_SUITE_P(
    Items, VaultWriteRefusals,
    ::testing::Values(
        WriteCase{"ReaderMayNotCreate", reader, "vault_save_item", itemArguments(shared, sharedWraps), 403},
        WriteCase{"DisabledProfile", disabled, "vault_save_item",
                  itemArguments(nullptr, json::array({wrap(disabled, 1)})), 403},
        WriteCase{"LevelOneCategory", writer, "vault_save_item",
                  itemArguments(readOnly, {wrap(writer, 1), wrap(colleague, 3)}), 403},
        WriteCase{"ForeignCategory", writer, "vault_save_item",
                  itemArguments(secluded, {wrap(colleague, 3), wrap(writer, 1)}), 403},
        WriteCase{"UnknownCategory", writer, "vault_save_item",
                  itemArguments("c0000000-0000-4000-8000-00000000ffff", json::array({wrap(writer, 1)})), 403},
        WriteCase{"MissingRecipient", writer, "vault_save_item",
                  itemArguments(shared, {wrap(writer, 1), wrap(reader, 1)}), 409},
        WriteCase{
            "ExtraRecipient", writer, "vault_save_item",
            itemArguments(shared, {wrap(writer, 1), wrap(reader, 1), wrap(colleague, 3), wrap(keyless, 1)}),
            409},
        WriteCase{"RetiredKeyVersion", writer, "vault_save_item",
                  itemArguments(shared, {wrap(writer, 1), wrap(reader, 1), wrap(colleague, 2)}), 409},
        WriteCase{
            "RecipientTwice", writer, "vault_save_item",
            itemArguments(shared, {wrap(writer, 1), wrap(writer, 1), wrap(reader, 1), wrap(colleague, 3)}),
            409},
        WriteCase{"UncategorizedForSomeoneElse", writer, "vault_save_item",
                  itemArguments(nullptr, {wrap(writer, 1), wrap(reader, 1)}), 409},
        WriteCase{"ExistingId", writer, "vault_save_item", itemArguments(shared, sharedWraps, sharedItem),
                  409},
        WriteCase{"ExistingIdOfAnUnseenItem", writer, "vault_save_item",
                  itemArguments(nullptr, json::array({wrap(writer, 1)}), secludedItem), 409},
        WriteCase{"ExpectedVersion", writer, "vault_save_item",
                  with(itemArguments(shared, sharedWraps), "p_expected_version", 1), 409},
        WriteCase{"CreatorWithoutKeys", keyless, "vault_save_item",
                  itemArguments(nullptr, json::array({wrap(keyless, 1)})), 409},
        WriteCase{"KeyEpochTwo", writer, "vault_save_item",
                  with(itemArguments(shared, sharedWraps), "p_key_epoch", 2), 400},
        WriteCase{"WrapWithoutKey", writer, "vault_save_item",
                  itemArguments(nullptr, json::array({{{"userId", writer}, {"keyVersion", 1}}})), 400},
        WriteCase{"WrapVersionAsText", writer, "vault_save_item",
                  itemArguments(nullptr,
                                json::array({{{"userId", writer}, {"keyVersion", "1"}, {"wrapped", "w"}}})),
                  400},
        WriteCase{"CategoryNotUuid", writer, "vault_save_item", itemArguments("shared", sharedWraps), 400},
        WriteCase{"ChangedFieldsNotStrings", writer, "vault_save_item",
                  with(itemArguments(shared, sharedWraps), "p_changed_fields", json::array({1})), 400}),
    [](const auto& info) { return std::string(info.param.name); });

// A new category needs exactly one wrap, for its creator at the current key version: none, two,
// one for another user, or the colleague's version 2 instead of 3 give 409. ExistingId uses
// `secluded`, which the writer cannot see. Some names also occur among the item cases; the prefix
// "Categories" keeps the full test names distinct.
INSTANTIATE_TEST_SUITE_P(
    Categories, VaultWriteRefusals,
    ::testing::Values(
        WriteCase{"ReaderMayNotCreate", reader, "vault_save_category",
                  categoryArguments(json::array({wrap(reader, 1)})), 403},
        WriteCase{"DisabledProfile", disabled, "vault_save_category",
                  categoryArguments(json::array({wrap(disabled, 1)})), 403},
        WriteCase{"ExistingId", writer, "vault_save_category",
                  categoryArguments(json::array({wrap(writer, 1)}), secluded), 409},
        WriteCase{"ExpectedRevision", writer, "vault_save_category",
                  with(categoryArguments(json::array({wrap(writer, 1)})), "p_expected_revision", 1), 409},
        WriteCase{"WrapForSomeoneElse", writer, "vault_save_category",
                  categoryArguments(json::array({wrap(reader, 1)})), 409},
        WriteCase{"WrapForRetiredKey", colleague, "vault_save_category",
                  categoryArguments(json::array({wrap(colleague, 2)})), 409},
        WriteCase{"TwoWraps", writer, "vault_save_category",
                  categoryArguments({wrap(writer, 1), wrap(reader, 1)}), 409},
        WriteCase{"NoWrap", writer, "vault_save_category", categoryArguments(json::array()), 409},
        WriteCase{"CreatorWithoutKeys", keyless, "vault_save_category",
                  categoryArguments(json::array({wrap(keyless, 1)})), 409},
        WriteCase{"NameEmpty", writer, "vault_save_category",
                  with(categoryArguments(json::array({wrap(writer, 1)})), "p_encrypted_name", ""), 400}),
    [](const auto& info) { return std::string(info.param.name); });

// The writer may save here with level 2 on `shared`. The new item starts at version 1, and wrap()
// gives the recipients the same text, so the expected object needs no part of its own per user.
TEST_F(VaultWriteProcedures, AnItemInACategoryReachesEveryMember)
{
    ASSERT_EQ(call(writer, "vault_save_item", itemArguments(shared, sharedWraps)), 204);
    const json seen = byId(state(reader).at("items"), newId);
    EXPECT_EQ(seen, json::parse(R"({"id": ")" + newId + R"(", "categoryId": ")" + shared +
                                R"(", "keyEpoch": 1, "version": 1, "ciphertext": "new-ciphertext",
                                "wrap": "v1.new-wrap"})"));
    EXPECT_FALSE(byId(state(colleague).at("items"), newId).is_null());
}

// The colleague comes first here, while the organization lists the writer first: recipients are
// matched as a set, not by position.
TEST_F(VaultWriteProcedures, TheWrapsMayComeInAnyOrder)
{
    EXPECT_EQ(call(writer, "vault_save_item",
                   itemArguments(shared, {wrap(colleague, 3), wrap(writer, 1), wrap(reader, 1)})),
              204);
}

// Having no category, the item can be seen through a wrap only, and the creator holds the sole
// one.
TEST_F(VaultWriteProcedures, AnUncategorizedItemReachesItsCreatorOnly)
{
    ASSERT_EQ(call(writer, "vault_save_item", itemArguments(nullptr, json::array({wrap(writer, 1)}))), 204);
    EXPECT_TRUE(byId(state(writer).at("items"), newId).at("categoryId").is_null());
    EXPECT_TRUE(byId(state(reader).at("items"), newId).is_null());
}

// Repeating the identical call is a conflict, not a silent success, so a client that resends after
// a lost reply must expect 409.
TEST_F(VaultWriteProcedures, AnIdIsStoredOnce)
{
    ASSERT_EQ(call(writer, "vault_save_item", itemArguments(nullptr, json::array({wrap(writer, 1)}))), 204);
    EXPECT_EQ(call(writer, "vault_save_item", itemArguments(nullptr, json::array({wrap(writer, 1)}))), 409);
}

// Creating the category also makes the creator a member with level 3, and nobody else: the writer
// does not see it.
TEST_F(VaultWriteProcedures, ANewCategoryBelongsToItsCreatorWithTheHighestLevel)
{
    ASSERT_EQ(call(colleague, "vault_save_category", categoryArguments(json::array({wrap(colleague, 3)}))),
              204);
    EXPECT_EQ(
        byId(state(colleague).at("categories"), newId),
        json::parse(R"({"id": ")" + newId +
                    R"(", "keyEpoch": 1, "encryptedName": "new-name", "wrap": "v1.new-wrap", "level": 3})"));
    EXPECT_TRUE(byId(state(writer).at("categories"), newId).is_null());

    // The category can be used at once. Its recipients are just the creator, so a single wrap is
    // the complete list for an item in it.
    const std::string itemId = "f0000000-0000-4000-8000-000000000002";
    EXPECT_EQ(
        call(colleague, "vault_save_item", itemArguments(newId, json::array({wrap(colleague, 3)}), itemId)),
        204);
}

// The pins are part of the key record, so keyless has nowhere to store them and gets 409. The
// disabled profile does have a key record and is refused with 403 all the same.
TEST_F(VaultWriteProcedures, PinsAreStoredInTheKeyRecord)
{
    ASSERT_EQ(call(reader, "vault_save_pins", {{"p_encrypted_pins", "sealed-pins"}}), 204);
    EXPECT_EQ(state(reader).at("me").at("encryptedPins"), "sealed-pins");
    EXPECT_EQ(call(keyless, "vault_save_pins", {{"p_encrypted_pins", "sealed-pins"}}), 409);
    EXPECT_EQ(call(disabled, "vault_save_pins", {{"p_encrypted_pins", "sealed-pins"}}), 403);
}

} // namespace
