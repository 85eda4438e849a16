// The revalidation of an open vault of 100,000 items through the controller, on the real backend client
// against norvvault-devserver with the vault imported: a refresh that asks whether the state changed and
// is told it did not, beside a refresh that has no tag to ask with (the panel was hidden and shown again,
// or a backend that sends no tags) and reads, decodes and decrypts the unchanged vault again.
// Run it inside tests/backend/run_with_keyring.sh: the backend session lives in the keychain.
//
//   refresh_bench [--items=N] [benchmark options]
#include "backend/await_task.h"
#include "backend/dev_server.h"
#include "backend/oauth_request.h"
#include "controller/steady_test_clock.h"
#include "controller/vault_model.h"
#include "crypto/random.h"
#include "silent_ports.h"
#include "support/key_records.h"
#include "support/large_vault.h"

#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

int itemCount = 100000;
const std::string password = "bench master password";

// The development backend with one member's vault of `itemCount` items, and the controller unlocked on it.
struct OpenVault {
    TestUser member = makeTestUser(VaultCrypto::randomUuid(), password);
    DevServer server{
        DevServer::Requests::unlogged, std::nullopt,
        importDocument(member, makeLargeVault(member, itemCount), DevServer::tenant.toStdString())};
    SteadyTestClock steady;
    std::unique_ptr<VaultModel> model;

    OpenVault()
    {
        {
            Backend signingIn(server.configuration());
            const OAuthRequest request(server.configuration().url);
            const QString callback = server.signIn(request.url, QString::fromStdString(member.id));
            await(signingIn.exchange(OAuthRequest::code(callback), request.verifier));
        }
        VaultModel::Ports ports;
        ports.backend = std::make_unique<Backend>(server.configuration());
        ports.browser = std::make_unique<NoBrowser>();
        ports.clipboard = std::make_unique<NoClipboard>();
        ports.clock = steady.clock();
        ports.selfCheck = [] { return true; };
        model = std::make_unique<VaultModel>(std::move(ports));
        await(model->start());
        model->open();
        await(model->unlock(QString::fromStdString(password)));
        if (!settle()) {
            throw std::runtime_error("the unlock did not end");
        }
    }

    // Lets queued work start, then runs the event loop until the model is no longer busy; false when it still
    // was after two minutes. (QTest::qWaitFor would sleep 10 ms between its looks.)
    bool settle()
    {
        QCoreApplication::processEvents();
        if (model->busy()) {
            QEventLoop loop;
            QObject::connect(model.get(), &VaultModel::busyChanged, &loop, [&] {
                if (!model->busy()) {
                    loop.quit();
                }
            });
            QTimer::singleShot(120s, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return !model->busy();
    }
};

// One refresh as the one-second tick starts it once the revalidation is due, until it ends.
double timedRefresh(OpenVault& vault)
{
    vault.steady.now += VaultModel::validationInterval;
    const auto started = std::chrono::steady_clock::now();
    vault.model->tick();
    if (!vault.settle()) {
        throw std::runtime_error("the refresh did not end");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void refresh(benchmark::State& bench, bool unchangedTag)
{
    detail::application();
    OpenVault vault;
    if (vault.model->phase() != VaultModel::Phase::unlocked) {
        bench.SkipWithError(("the vault did not unlock: " + vault.model->issue().toStdString()).c_str());
        return;
    }
    for (auto _ : bench) {
        if (!unchangedTag) {
            // Hidden and shown again: the contents and their tag are gone, and the shown panel's refresh
            // reads everything.
            vault.model->close();
            vault.model->open();
            const auto started = std::chrono::steady_clock::now();
            if (!vault.settle()) {
                throw std::runtime_error("the refresh did not end");
            }
            bench.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        } else {
            bench.SetIterationTime(timedRefresh(vault));
        }
        if (vault.model->phase() != VaultModel::Phase::unlocked || !vault.model->contents() ||
            vault.model->contents()->entries().size() != std::size_t(itemCount)) {
            bench.SkipWithError("the vault did not stay open with every item");
            return;
        }
    }
    bench.counters["items"] = itemCount;
}
BENCHMARK_CAPTURE(refresh, unchanged, true)
    ->Name("VaultModel refresh, unchanged, asked with the tag")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(refresh, read again, false)
    ->Name("VaultModel refresh, read in full (no tag)")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--items=", 8) == 0) {
            itemCount = std::stoi(argv[i] + 8);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
