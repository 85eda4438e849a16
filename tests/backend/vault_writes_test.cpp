/*
 * Checks the requests the backend sends for vault writes and recipient previews, and the errors it
 * hands back when the server refuses. The fixture stores a session, restores it and gives each of
 * the three save procedures an empty success reply. A test may then replace a reply, awaits one
 * backend call and reads the server's request log by position. Those positions start at 0 with the
 * test's own call, because set-up leaves nothing in the log.
 */
#include "await_task.h"
#include "backend/backend.h"
#include "backend/backend_error.h"
#include "failure_of.h"
#include "records/json_fields.h"
#include "scripted_backend.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Bases are constructed in the order listed, so WithApplication is there before ScriptedBackend
// and before the awaits in the constructor body.
class VaultWriteTest : public testing::Test, private WithApplication, protected ScriptedBackend {
protected:
    VaultWriteTest()
    {
        // The session has to be in the keychain before restore runs. Its expiry lies an hour past
        // the test clock, and the tests that count requests see none for a renewal.
        await(keychain.save(BackendSession{"access", "refresh", clock.now + 1h}.record()));
        await(backend.restore());
        // A test that registers the same path again replaces this reply, as the refusal tests
        // below do.
        for (const char* procedure : {"vault_save_item", "vault_save_pins", "vault_save_category"}) {
            server.on(QStringLiteral("/rest/v1/rpc/") + procedure, ScriptedServer::status(204));
        }
    }

    json bodyOf(std::size_t index) const
    {
        // at() throws when fewer requests were sent, so a missing call fails the test instead of
        // reading past the end.
        return json::parse(server.requests().at(index).body.toStdString());
    }

    void preview(const json& resources)
    {
        server.on("/rest/v1/rpc/vault_preview",
                  ScriptedServer::json(QByteArray::fromStdString(json{{"resources", resources}}.dump())));
    }

    static json resource(const char* kind, const char* id, const char* recipient)
    {
        // The recipient's key version and key are fixed, so tests tell resources apart by the user
        // id alone.
        return {
            {"kind", kind},
            {"id", id},
            {"recipients", json::array({{{"userId", recipient}, {"keyVersion", 2}, {"publicKey", "MFkw"}}})}};
    }
};

TEST_F(VaultWriteTest, UncategorizedItemWithoutPinsIsOneCallWithNulls)
{
    // The nullopt inside the braces is the sealed pins, the one after them the category.
    await(backend.createItem({"item-1", "sealed", {{"u1", 1, "v1.a"}}, std::nullopt}, std::nullopt));

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().path, "/rest/v1/rpc/vault_save_item");
    EXPECT_EQ(server.requests().front().headers.value("authorization"), "Bearer access");
    // The whole body is compared, so the absent category and version must be sent as explicit
    // nulls, not left out.
    EXPECT_EQ(bodyOf(0),
              (json{{"p_id", "item-1"},
                    {"p_category", nullptr},
                    {"p_expected_version", nullptr},
                    {"p_key_epoch", 1},
                    {"p_ciphertext", "sealed"},
                    {"p_changed_fields", json::array()},
                    {"p_wraps", json::array({{{"userId", "u1"}, {"keyVersion", 1}, {"wrapped", "v1.a"}}})}}));
}

TEST_F(VaultWriteTest, ItemWithPinsSendsTheWrapsInOrderThenThePins)
{
    // Key versions 1, 3, 2 are out of order on purpose: sorting the wraps by version would break
    // the comparison below.
    await(backend.createItem(
        {"item-2", "sealed", {{"u1", 1, "v1.a"}, {"u2", 3, "v1.b"}, {"u3", 2, "v1.c"}}, "pins"}, "cat-1"));

    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].path, "/rest/v1/rpc/vault_save_item");
    EXPECT_EQ(server.requests()[1].path, "/rest/v1/rpc/vault_save_pins");
    EXPECT_EQ(bodyOf(0)["p_category"], "cat-1");
    EXPECT_EQ(bodyOf(0)["p_wraps"], json::parse(R"([{"userId":"u1","keyVersion":1,"wrapped":"v1.a"},
                                                    {"userId":"u2","keyVersion":3,"wrapped":"v1.b"},
                                                    {"userId":"u3","keyVersion":2,"wrapped":"v1.c"}])"));
    // The pins call carries nothing that names the item.
    EXPECT_EQ(bodyOf(1), (json{{"p_encrypted_pins", "pins"}}));
}

TEST_F(VaultWriteTest, CategoryCarriesItsOneWrapAndNoExpectedRevision)
{
    await(backend.createCategory({"cat-2", "sealed-name", {"u1", 2, "v1.w"}}));
    EXPECT_EQ(server.requests().front().path, "/rest/v1/rpc/vault_save_category");
    // A category takes a single wrap, yet it travels as an array of one, in the same form as an
    // item's wraps.
    EXPECT_EQ(bodyOf(0),
              (json{{"p_id", "cat-2"},
                    {"p_encrypted_name", "sealed-name"},
                    {"p_wraps", json::array({{{"userId", "u1"}, {"keyVersion", 2}, {"wrapped", "v1.w"}}})},
                    {"p_expected_revision", nullptr}}));
}

TEST_F(VaultWriteTest, RejectedSessionOnTheItemClearsItAndSendsNoPins)
{
    // The pins path still answers with success, so a request count of 1 shows that the rejected
    // item ended the operation.
    server.on("/rest/v1/rpc/vault_save_item", ScriptedServer::status(401));
    EXPECT_EQ(failureOf<BackendError>(backend.createItem({"i", "s", {}, "pins"}, std::nullopt)),
              BackendError::signedOut());
    EXPECT_EQ(backend.session(), std::nullopt);
    EXPECT_EQ(await(keychain.read()), std::nullopt);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(VaultWriteTest, RefusedItemKeepsTheSession)
{
    // Unlike 401, a 403 says nothing against the session, so only the write fails. The pins are
    // again not sent.
    server.on("/rest/v1/rpc/vault_save_item", ScriptedServer::status(403));
    EXPECT_EQ(failureOf<BackendError>(backend.createItem({"i", "s", {}, "pins"}, std::nullopt)),
              BackendError::http(403));
    EXPECT_TRUE(backend.session().has_value());
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(VaultWriteTest, FailedPinsAreReportedAfterTheItemWasSaved)
{
    // The two calls are not one transaction: the item was already accepted when the pins fail, and
    // a count of 2 shows neither a retry nor an undo.
    server.on("/rest/v1/rpc/vault_save_pins", ScriptedServer::status(409));
    EXPECT_EQ(failureOf<BackendError>(backend.createItem({"i", "s", {}, "pins"}, std::nullopt)),
              BackendError::http(409));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(VaultWriteTest, RecipientsOfTheFirstMatchingCategory)
{
    // Kind and id must both match. The first entry has the right id but is an item, the second is
    // a category with another id, the third matches, and the fourth matches too but comes too
    // late.
    preview(json::array({resource("item", "cat-1", "not-this"), resource("category", "cat-2", "nor-this"),
                         resource("category", "cat-1", "first"), resource("category", "cat-1", "second")}));
    const auto recipients = await(backend.categoryRecipients("cat-1"));
    EXPECT_EQ(recipients, (std::vector<VaultRecipient>{{"first", 2, "MFkw"}}));
    EXPECT_EQ(bodyOf(0), json::parse(R"({"p_change":{"op":"members","kind":"category","id":"cat-1"}})"));
}

TEST_F(VaultWriteTest, PreviewNotNamingTheCategoryIsInvalid)
{
    // A well-formed reply without the category is an error, not an empty recipient list.
    preview(json::array({resource("item", "cat-1", "someone")}));
    EXPECT_EQ(failureOf<BackendError>(backend.categoryRecipients("cat-1")), BackendError::invalidResponse());
}

TEST_F(VaultWriteTest, MalformedPreviewIsADecodingError)
{
    server.on("/rest/v1/rpc/vault_preview",
              ScriptedServer::json(
                  R"({"resources":[{"kind":"category","id":"cat-1","recipients":[{"userId":"u"}]}]})"));
    // The recipient lacks keyVersion and publicKey. The exception type is the whole check, so the
    // returned error is not used.
    failureOf<Json::DecodingError>(backend.categoryRecipients("cat-1"));
}

} // namespace
