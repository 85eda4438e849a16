// Request bodies for the development backend, sent over HTTP to a server that runs in this process with
// the small organization of the import seed, as its signed-in writer. An input is one of the paths below,
// a line break and the body. Every body must get an answer the server means to give: an internal error
// (500) or no answer at all is a finding.
#include "dev_server.h"
#include "fuzz_input.h"
#include "storage.h"
#include "vault_import.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

constexpr const char* apiKey = "fuzz-api-key";
constexpr const char* adminToken = "fuzz-admin-token";
constexpr const char* callbackUrl = "norvvault://auth/callback";
// A PKCE verifier and its S256 challenge.
constexpr const char* verifier = "dBjftJeZ4CVP-mJ0kRqPTWEBDP5CaxNLfrFyBvJYp7k";
constexpr const char* challenge = "wFX00tSkrsArRaBRUOGkpHFcKTtqZnwdNB_LY1yVyos";
const std::string writer = "a0000000-0000-4000-8000-000000000001";
const std::string faultsPath = "/admin/v1/faults";
const std::string identityPagePath = "/devidp/authorize";

// Every path that takes a body, but sign-out and the admin clock, which would end the writer's session.
const std::set<std::string, std::less<>> paths{
    "/auth/v1/token?grant_type=pkce",
    "/auth/v1/token?grant_type=refresh_token",
    "/rest/v1/rpc/current_permissions",
    "/rest/v1/rpc/vault_state",
    "/rest/v1/rpc/vault_preview",
    "/rest/v1/rpc/vault_save_category",
    "/rest/v1/rpc/vault_save_item",
    "/rest/v1/rpc/vault_save_pins",
    "/rest/v1/rpc/no_such_procedure",
    faultsPath,
    identityPagePath,
};

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string queryValue(const std::string& url, const std::string& name)
{
    const std::size_t start = url.find(name + "=");
    if (start == std::string::npos) {
        std::abort();
    }
    const std::size_t value = start + name.size() + 1;
    return url.substr(value, url.find('&', value) - value);
}

void expectStatus(const httplib::Result& reply, int expected)
{
    if (!reply || reply->status != expected) {
        std::abort();
    }
}

class ServerUnderTest {
public:
    ServerUnderTest()
        : storage_(":memory:")
        , server_(storage_, {.apiKey = apiKey,
                             .redirectUrl = callbackUrl,
                             .tokenLifetime = 365 * 24 * 3600,
                             .adminToken = adminToken,
                             .logRequests = false})
    {
        const std::string organization = readFile(FUZZ_CORPUS_DIR "/devserver_import_fuzz/organization.json");
        storage_.write(
            [&](DevServer::Database& database) { DevServer::importVault(database, organization); });
        client_.emplace("127.0.0.1", server_.bind(0));
        thread_ = std::thread([this] { server_.run(); });
        bearer_ = signIn(writer);
    }

    // The status of the answer to a POST of `body` to `path`, or -1 when none came.
    int post(const std::string& path, const std::string& body)
    {
        const bool admin = path == faultsPath;
        const httplib::Headers headers{
            {"apikey", apiKey}, {"Authorization", std::string("Bearer ") + (admin ? adminToken : bearer_)}};
        const auto reply = client_->Post(path, headers, body,
                                         path == identityPagePath ? "application/x-www-form-urlencoded"
                                                                  : "application/json");
        if (admin) {
            expectStatus(client_->Delete(faultsPath, headers), 204);
        }
        return reply ? reply->status : -1;
    }

private:
    std::string signIn(const std::string& userId)
    {
        const auto authorize = client_->Get(
            httplib::append_query_params("/auth/v1/authorize", {{"provider", "azure"},
                                                                {"redirect_to", callbackUrl},
                                                                {"code_challenge", challenge},
                                                                {"code_challenge_method", "s256"}}));
        expectStatus(authorize, 302);
        const auto picked = client_->Post(
            identityPagePath,
            httplib::Params{{"flow", queryValue(authorize->get_header_value("Location"), "flow")},
                            {"user", userId}});
        expectStatus(picked, 302);
        const nlohmann::json exchange{{"auth_code", queryValue(picked->get_header_value("Location"), "code")},
                                      {"code_verifier", verifier}};
        const auto tokens =
            client_->Post("/auth/v1/token?grant_type=pkce", httplib::Headers{{"apikey", apiKey}},
                          exchange.dump(), "application/json");
        expectStatus(tokens, 200);
        return nlohmann::json::parse(tokens->body).at("access_token").get<std::string>();
    }

    DevServer::Storage storage_;
    DevServer::Server server_;
    std::optional<httplib::Client> client_;
    std::thread thread_;
    std::string bearer_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = inputText(data, size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos || !paths.contains(input.substr(0, lineEnd))) {
        return -1;
    }
    // Made once and kept until the process ends: the server thread never stops.
    static auto* server = new ServerUnderTest;
    const int status =
        server->post(std::string(input.substr(0, lineEnd)), std::string(input.substr(lineEnd + 1)));
    if (status == 500 || status == -1) {
        std::abort();
    }
    return 0;
}
