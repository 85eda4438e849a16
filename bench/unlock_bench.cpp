// Unlocking a 10,000-item vault through the controller, on the real backend client against a scripted
// server, beside its own work measured in the same run: the key derivation plus the whole-vault decryption.
// While the controller unlocks, a 1 ms timer on the main thread records the longest gap between two turns
// of the event loop. Also the CPU the one-second tick costs while the vault is open and the panel hidden.
// Run it inside tests/backend/run_with_keyring.sh: the backend session lives in the keychain.
#include "large_vault_model.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace std::chrono_literals;
using namespace large_vault;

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

// The first unlock after the program started with a stored session, or an unlock after the vault locked
// (idle, screen lock), when the key record read before lets the key derivation run while the vault is read.
void unlockThroughController(benchmark::State& bench, bool afterLock)
{
    detail::application();
    const ServerThread server;
    qint64 longestGap = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        std::unique_ptr<VaultModel> model = lockedModel(server);
        if (afterLock) {
            await(model->unlock(QString::fromStdString(password)));
            model->lock();
        }
        bench.ResumeTiming();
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
BENCHMARK_CAPTURE(unlockThroughController, first after start, false)
    ->Name("VaultModel::unlock, first after start")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(unlockThroughController, after a lock, true)
    ->Name("VaultModel::unlock, after a lock")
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
