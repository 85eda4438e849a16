// Unlocking a 10,000-item vault through the controller, on the real backend client against a scripted
// server, beside its own work measured in the same run: the key derivation plus the whole-vault decryption.
// While the controller unlocks, a 1 ms timer on the main thread records the longest gap between two turns
// of the event loop. Also the CPU the one-second tick costs while the vault is open and the panel hidden.
// Run it inside tests/backend/run_with_keyring.sh: the backend session lives in the keychain.
#include "backend/await_task.h"
#include "backend/backend_session.h"
#include "backend/scripted_server.h"
#include "backend/session_keychain.h"
#include "controller/vault_model.h"
#include "crypto/random.h"
#include "support/key_records.h"
#include "support/large_vault.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace std::chrono_literals;

const std::string password = "bench master password";
const QUuid tenant = QUuid::createUuid();

struct Vault {
    TestUser user = makeTestUser(VaultCrypto::randomUuid(), password);
    VaultState state = makeLargeVault(user, 10000);
};

const Vault& vault()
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

// Shows nothing: the session is restored from the keychain, never signed in.
struct NoBrowser : BrowserLogin {
    bool present(const QUrl&) override { return false; }
};

struct NoClipboard : Clipboard {
    bool put(const QString&, bool) override { return false; }
    bool holdsOwnValue() const override { return false; }
    void clear() override {}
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
std::unique_ptr<VaultModel> lockedModel(const ServerThread& server)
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

// Records the longest time between two consecutive firings of a 1 ms timer.
class LoopProbe {
public:
    LoopProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start(1);
    }
    qint64 longestMilliseconds() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

void unlockThroughController(benchmark::State& bench)
{
    detail::application();
    const ServerThread server;
    qint64 longestGap = 0;
    for (auto _ : bench) {
        std::unique_ptr<VaultModel> model = lockedModel(server);
        const LoopProbe probe;
        const auto started = std::chrono::steady_clock::now();
        await(model->unlock(QString::fromStdString(password)));
        bench.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        longestGap = std::max(longestGap, probe.longestMilliseconds());
        if (model->phase() != VaultModel::Phase::unlocked) {
            bench.SkipWithError(("the vault did not unlock: " + model->issue().toStdString()).c_str());
        }
    }
    bench.counters["longest event-loop gap ms"] = static_cast<double>(longestGap);
}
BENCHMARK(unlockThroughController)
    ->Name("VaultModel::unlock")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void deriveAndDecrypt(benchmark::State& bench)
{
    const Vault& v = vault();
    for (auto _ : bench) {
        const VaultCrypto::Session session(v.user.id, *v.state.me, password);
        benchmark::DoNotOptimize(session.decrypt(v.state));
    }
}
BENCHMARK(deriveAndDecrypt)->Name("derive + decrypt")->Unit(benchmark::kMillisecond)->Iterations(3);

double processCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// CPU time of this process while the event loop runs for a minute with a one-second timer calling `onTick`.
double cpuMillisecondsOfAMinute(const std::function<void()>& onTick)
{
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, onTick);
    const double cpuBefore = processCpuSeconds();
    ticker.start(1000);
    QEventLoop loop;
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    loop.exec();
    return (processCpuSeconds() - cpuBefore) * 1000;
}

// One minute of ticks with the vault unlocked and the panel hidden, as the tray program spends it, beside a
// minute of the same event loop whose timer does nothing.
void idleMinute(benchmark::State& bench)
{
    detail::application();
    const ServerThread server;
    std::unique_ptr<VaultModel> model = lockedModel(server);
    await(model->unlock(QString::fromStdString(password)));
    model->close();
    for (auto _ : bench) {
        bench.counters["process CPU ms, no-op timer"] = cpuMillisecondsOfAMinute([] {});
        bench.counters["process CPU ms, ticks"] = cpuMillisecondsOfAMinute([&] { model->tick(); });
    }
    if (model->phase() != VaultModel::Phase::unlocked) {
        bench.SkipWithError("the vault did not stay unlocked");
    }
}
BENCHMARK(idleMinute)->Name("a minute idle, unlocked and hidden")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
