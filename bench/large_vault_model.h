#pragma once

// A vault of 10,000 items (NORVVAULT_BENCH_ITEMS=N for another size) behind a scripted backend on a thread
// of its own, and a controller signed in to it: for the benchmarks that need the controller with a large
// vault. Run them inside
// tests/backend/run_with_keyring.sh: the backend session lives in the keychain.
#include "backend/await_task.h"
#include "backend/backend_session.h"
#include "backend/scripted_server.h"
#include "backend/session_keychain.h"
#include "controller/vault_model.h"
#include "crypto/random.h"
#include "silent_ports.h"
#include "support/key_records.h"
#include "support/large_vault.h"

#include <QSemaphore>
#include <QtGlobal>
#include <QThread>
#include <memory>
#include <string>

namespace large_vault {

using namespace std::chrono_literals;

inline const std::string password = "bench master password";
inline const QUuid tenant = QUuid::createUuid();

inline int itemCount()
{
    bool valid = false;
    const int count = qEnvironmentVariableIntValue("NORVVAULT_BENCH_ITEMS", &valid);
    return valid && count > 0 ? count : 10000;
}

struct Vault {
    TestUser user = makeTestUser(VaultCrypto::randomUuid(), password);
    VaultState state = makeLargeVault(user, itemCount());
};

inline const Vault& vault()
{
    static const Vault instance;
    return instance;
}

// Answers the four reads of the vault as the backend would for the vault's user.
struct Server {
    Server()
    {
        const Vault& v = vault();
        const QByteArray id = QByteArray::fromStdString(v.user.id);
        const QByteArray tenantId = tenant.toByteArray(QUuid::WithoutBraces);
        server.on("/auth/v1/user", ScriptedServer::json(R"({"id":")" + id + R"("})"));
        server.on("/rest/v1/user_profiles",
                  ScriptedServer::json(R"([{"id":")" + id + R"(","tenant_id":")" + tenantId +
                                       R"(","object_id":")" + tenantId +
                                       R"(","auth_method":"entra","enabled":true}])"));
        server.on("/rest/v1/rpc/current_permissions", ScriptedServer::json(R"(["credentials.read"])"));
        server.on("/rest/v1/rpc/vault_state",
                  ScriptedServer::json(QByteArray::fromStdString(vaultStateJson(v.state))));
    }
    ScriptedServer server;
};

// Serves the vault from a thread of its own: the backend is another machine, and its work of answering
// must not count as the client's time on the main thread.
class ServerThread : public QThread {
public:
    ServerThread()
    {
        start();
        ready_.acquire();
    }
    ~ServerThread() override
    {
        quit();
        wait();
    }
    QUrl url() const { return url_; }

private:
    void run() override
    {
        Server server;
        url_ = server.server.url();
        ready_.release();
        exec();
    }

    QSemaphore ready_;
    QUrl url_;
};

// A started, visible, locked model whose backend session was restored from the keychain.
inline std::unique_ptr<VaultModel> lockedModel(const ServerThread& server)
{
    SessionKeychain keychain;
    await(keychain.save(BackendSession{"access", "refresh", std::chrono::system_clock::now() + 1h}.record()));
    VaultModel::Ports ports;
    ports.backend = std::make_unique<Backend>(BackendConfiguration{server.url(), "key", tenant});
    ports.browser = std::make_unique<NoBrowser>();
    ports.clipboard = std::make_unique<NoClipboard>();
    ports.selfCheck = [] { return true; };
    auto model = std::make_unique<VaultModel>(std::move(ports));
    await(model->start());
    model->open();
    return model;
}

} // namespace large_vault
