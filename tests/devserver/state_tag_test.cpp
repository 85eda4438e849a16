// The tag of the vault state: a client that names the current one gets 304 and no body; any change to the
// data, another user or another run of the server gives another tag.
#include "organization_server.h"
#include "sqlite.h"
#include "test_client.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using namespace TestOrganization;

// The members are public because the Change functions below work on the fixture from outside,
// through a StateTag reference.
class StateTag : public ::testing::Test {
public:
    OrganizationServer server;
    TestClient client{server.port()};

    // Signs in anew on each call, so a test that needs one session throughout keeps the returned
    // token.
    std::string tokenOf(const std::string& user) { return client.signIn(user).value("access_token", ""); }

    int call(const std::string& user, const std::string& procedure, const json& arguments)
    {
        return status(client.rpc(procedure, arguments, tokenOf(user)));
    }

    // POST vault_state as `bearer`, with "If-None-Match: knownTag" when one is given.
    httplib::Result read(const std::string& bearer, const std::string& knownTag = {})
    {
        httplib::Headers headers{{"apikey", ServerProcess::apiKey}, {"Authorization", "Bearer " + bearer}};
        if (!knownTag.empty()) {
            headers.emplace("If-None-Match", knownTag);
        }
        return client.http().Post("/rest/v1/rpc/vault_state", headers, "{}", "application/json");
    }

    // Records a failure unless the status is 200, and returns an empty text when there was no
    // reply at all.
    std::string tagOf(const std::string& bearer)
    {
        const auto reply = read(bearer);
        EXPECT_EQ(status(reply), 200);
        return reply ? reply->get_header_value("ETag") : std::string();
    }
};

TEST_F(StateTag, TheCurrentTagGetsNotModifiedWithoutABody)
{
    const std::string token = tokenOf(reader);
    // The full reply is kept, as its body is the reference for the later reads.
    const auto full = read(token);
    ASSERT_EQ(status(full), 200);
    const std::string tag = full->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(tag.front(), '"');
    EXPECT_EQ(tag.back(), '"');
    EXPECT_EQ(tagOf(token), tag) << "reading changes nothing";

    const auto unchanged = read(token, tag);
    ASSERT_EQ(status(unchanged), 304);
    EXPECT_TRUE(unchanged->body.empty());
    EXPECT_EQ(unchanged->get_header_value("ETag"), tag);

    // An unknown tag, the right tag without its quotes and "*" all get the full state again. Of
    // the values tried, just the exact quoted tag gives 304.
    for (const std::string& other :
         {std::string("\"another\""), tag.substr(1, tag.size() - 2), std::string("*")}) {
        const auto again = read(token, other);
        ASSERT_EQ(status(again), 200) << other;
        EXPECT_EQ(again->body, full->body) << other;
    }
}

TEST_F(StateTag, EachUserAndEachRunOfTheServerHasItsOwnTag)
{
    const std::string readerToken = tokenOf(reader);
    const std::string writerToken = tokenOf(writer);
    const std::string readerTag = tagOf(readerToken);
    EXPECT_NE(tagOf(writerToken), readerTag);
    // Another user's tag counts as unknown and brings the full state, so the writer is not told
    // that nothing changed on the strength of the reader's tag.
    EXPECT_EQ(status(read(writerToken, readerTag)), 200);

    // This server imports the same document and is asked as the same user, so the run itself is
    // what makes the tag differ.
    OrganizationServer sameData;
    TestClient otherClient{sameData.port()};
    // The headers are built by hand because read() uses the fixture's own client, which talks to
    // the first server.
    httplib::Headers headers{
        {"apikey", ServerProcess::apiKey},
        {"Authorization", "Bearer " + otherClient.signIn(reader).value("access_token", "")},
        {"If-None-Match", readerTag}};
    const auto reply = otherClient.http().Post("/rest/v1/rpc/vault_state", headers, "{}", "application/json");
    ASSERT_EQ(status(reply), 200);
    EXPECT_NE(reply->get_header_value("ETag"), readerTag);
}

TEST_F(StateTag, TheSessionIsCheckedBeforeTheStateIsFoundUnchanged)
{
    const std::string token = tokenOf(reader);
    const std::string tag = tagOf(token);
    // Moving the server's clock writes nothing, but ends the access token.
    ASSERT_EQ(status(client.admin("POST", "/admin/v1/clock", {{"advanceSeconds", 3601}})), 204);
    // 3601 seconds is one more than the default token lifetime of 3600. The tag is one the server
    // gave out just before, yet the answer must be 401 and not 304.
    EXPECT_EQ(status(read(token, tag)), 401);
}

// One way to alter what the reader sees. The name becomes part of the test name, and `make` gets
// the running fixture.
struct Change {
    const char* name;
    std::function<void(StateTag& test)> make;
};

class StateChange : public StateTag, public ::testing::WithParamInterface<Change> {};

TEST_P(StateChange, GivesANewTagAndTheNewStateToTheHolderOfTheOldOne)
{
    // The reader's token and tag are taken before the change, as a client would hold them while
    // somebody else writes.
    const std::string token = tokenOf(reader);
    const auto before = read(token);
    ASSERT_EQ(status(before), 200);
    const std::string oldTag = before->get_header_value("ETag");

    GetParam().make(*this);

    const auto after = read(token, oldTag);
    ASSERT_EQ(status(after), 200);
    const std::string newTag = after->get_header_value("ETag");
    EXPECT_NE(newTag, oldTag);
    // The bodies must differ too, since a new tag on an unchanged state would make clients load it
    // again for nothing.
    EXPECT_NE(json::parse(after->body), json::parse(before->body));
    // The new tag must hold once the change is done, otherwise the state would be sent in full on
    // each read.
    EXPECT_EQ(status(read(token, newTag)), 304);
}

// An item with no expected version, filed under `shared`, with a wrapped key for each of writer,
// reader and colleague. The fixed id cannot clash with an earlier run, because each test has its
// own server and data file.
const json newItem = {{"p_id", "f0000000-0000-4000-8000-000000000001"},
                      {"p_category", shared},
                      {"p_expected_version", nullptr},
                      {"p_key_epoch", 1},
                      {"p_ciphertext", "new-ciphertext"},
                      {"p_changed_fields", json::array()},
                      {"p_wraps",
                       {{{"userId", writer}, {"keyVersion", 1}, {"wrapped", "w"}},
                        {{"userId", reader}, {"keyVersion", 1}, {"wrapped", "w"}},
                        {{"userId", colleague}, {"keyVersion", 3}, {"wrapped", "w"}}}}};

INSTANTIATE_TEST_SUITE_P(
    Writes, StateChange,
    ::testing::Values(
        Change{"ItemSavedByAnotherMember",
               [](StateTag& test) { ASSERT_EQ(test.call(writer, "vault_save_item", newItem), 204); }},
        Change{
            "OwnPinsSaved",
            [](StateTag& test) {
                // Here the reader changes their own data, so the tag has to follow the caller's
                // own writes as well as those of others.
                ASSERT_EQ(test.call(reader, "vault_save_pins", {{"p_encrypted_pins", "sealed-pins"}}), 204);
            }},
        // Another program on the same data file, as an administrator's tool would change rights.
        Change{"RightsChangedInTheDataFileByAnotherConnection",
               [](StateTag& test) {
                   // The server is still running and does not make this write itself, so it has to
                   // notice the change from the data file. The connection closes at the end of the
                   // function.
                   DevServer::Database database(test.server.dataFile().string());
                   database.execute("UPDATE users SET can_create = 1 WHERE id = '" + reader + "'");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
