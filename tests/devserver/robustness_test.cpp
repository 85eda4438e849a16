/*
 * Sends a running devserver oversized, malformed, hostile and concurrent input and checks that it
 * goes on serving. The fixture signs in once, and the tests that abuse the connection finish with
 * expectServing(), an ordinary authorized call. The escaping test starts a second server with an
 * altered document, and the concurrency test counts the stored items at the end.
 */
#include "organization_server.h"
#include "test_client.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using nlohmann::json;
using namespace TestOrganization;

class ServerRobustness : public ::testing::Test {
protected:
    OrganizationServer server;
    TestClient client{server.port()};
    std::string access = client.signIn(writer).value("access_token", "");

    // Expects 200 from a call that needs the earlier access token, so it fails if the server has
    // died or has lost the session.
    void expectServing() { EXPECT_EQ(status(client.rpc("vault_state", json::object(), access)), 200); }
};

TEST_F(ServerRobustness, AnOversizedBodyIsRefused)
{
    const std::string huge(2 * 1024 * 1024, ' ');
    EXPECT_EQ(status(client.post("/rest/v1/rpc/vault_state", huge, access)), 413);
    expectServing();
}

TEST_F(ServerRobustness, DeeplyNestedJsonIsRefused)
{
    // These 400,000 bytes are refused with 400 and not with the 413 that the 2 MiB body gets, so
    // it is the nesting that counts here. The token endpoint is tried as well because it parses a
    // body before anyone has signed in.
    const std::string nested = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(status(client.post("/rest/v1/rpc/vault_state", nested, access)), 400);
    EXPECT_EQ(status(client.post("/auth/v1/token?grant_type=pkce", nested, "")), 400);
    expectServing();
}

TEST_F(ServerRobustness, GarbageOnTheWireLeavesTheServerServing)
{
    exchangeRaw(server.port(), "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not http at all\r\n\r\n",
                Sending::end);
    exchangeRaw(server.port(), "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
                Sending::end);
    // The header announces 100 bytes but only 7 follow. Ending the sending side shows the server
    // that the rest will not come.
    exchangeRaw(server.port(),
                "POST /rest/v1/rpc/vault_state HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"trunc",
                Sending::end);
    // A chunk size must be hexadecimal, which "zz" is not.
    exchangeRaw(server.port(), "POST /auth/v1/token HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
                Sending::end);
    expectServing();
}

TEST_F(ServerRobustness, HostileTextInTheDataIsEscapedOnTheIdentityPage)
{
    json document = TestOrganization::document();
    document["users"][0]["name"] = "<script>alert(1)</script>";
    // The leading quote and bracket would close an HTML attribute and its tag if the address were
    // inserted as it is.
    document["users"][0]["email"] = "\"><img src=x onerror=alert(1)>@x";
    OrganizationServer hostile(document);
    TestClient visitor(hostile.port());
    const auto page = visitor.http().Get("/devidp/authorize?flow=" + visitor.startFlow());
    ASSERT_EQ(status(page), 200);
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
    EXPECT_EQ(page->body.find("<img"), std::string::npos);
    // The escaped form must be present, so leaving the name out of the page would not pass.
    EXPECT_NE(page->body.find("&lt;script&gt;"), std::string::npos);
}

TEST_F(ServerRobustness, ConcurrentClientsAreAllServed)
{
    constexpr int threads = 8;
    constexpr int rounds = 10;
    // Each thread writes just its own element, so the counters need no lock.
    std::vector<int> failures(threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Each thread has its own connection, while the access token is shared and only read.
            TestClient own(server.port());
            for (int round = 0; round < rounds; ++round) {
                char id[37];
                // Thread 7 in round 9 gives 7 * 10 + 9 = 79, so the ids run from 0 to 79 without a
                // duplicate. The text is 36 characters long, plus the terminating null.
                std::snprintf(id, sizeof id, "f0000000-0000-4000-8000-%012d", t * rounds + round);
                const json arguments{
                    {"p_id", id},
                    {"p_category", nullptr},
                    {"p_expected_version", nullptr},
                    {"p_key_epoch", 1},
                    {"p_ciphertext", "c"},
                    {"p_changed_fields", json::array()},
                    {"p_wraps", json::array({{{"userId", writer}, {"keyVersion", 1}, {"wrapped", "w"}}})}};
                if (status(own.rpc("vault_save_item", arguments, access)) != 204 ||
                    status(own.rpc("vault_state", json::object(), access)) != 200) {
                    ++failures[t];
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // The counters may be read here because the joins above have ended the threads.
    EXPECT_EQ(failures, std::vector<int>(threads, 0));
    const auto state = client.rpc("vault_state", json::object(), access);
    ASSERT_EQ(status(state), 200);
    // 3 items from the import plus 8 * 10 saved ones make 83, so a save that was answered with 204
    // but lost would show.
    EXPECT_EQ(json::parse(state->body).at("items").size(), 3u + threads * rounds);
}

} // namespace
