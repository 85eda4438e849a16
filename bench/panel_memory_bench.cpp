// Resident memory of the running program: the delegate with its tray item and panel, on a development
// backend: signed out with the panel open, with the demo vault unlocked and shown, and locked with the panel
// hidden. The panel's renderer is the program's unless QT_QUICK_BACKEND picks another.
// Needs a display and a keyring, for example: tests/shell/run_with_tray.sh build/bin/panel_memory_bench
#include "backend/await_task.h"
#include "backend/dev_server.h"
#include "backend/session_keychain.h"
#include "controller/test_browser.h"
#include "desktop/packagekit_updates.h"
#include "desktop/system_clipboard.h"
#include "shell/vault_app_delegate.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

double residentMiB()
{
    long size = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096 / (1 << 20);
}

void ResidentMemory(benchmark::State& state)
{
    DevServer server;
    await(SessionKeychain().remove());
    VaultModel::Ports ports;
    ports.backend = std::make_unique<Backend>(server.configuration());
    auto browser = std::make_unique<TestBrowser>(server);
    browser->account = DevServer::alice;
    ports.browser = std::move(browser);
    ports.clipboard = std::make_unique<SystemClipboard>();
    ports.selfCheck = [] { return true; };
    VaultAppDelegate delegate(
        {.model = std::make_unique<VaultModel>(std::move(ports)),
         .updates = std::make_unique<PackageKitUpdates>(QDBusConnection::systemBus(), QStringLiteral("0.1.0"),
                                                        QStringLiteral("norvvault")),
         .panel = std::make_unique<PanelWindow>(),
         .startAtLogin = nullptr},
        false);
    VaultModel& model = delegate.model();
    delegate.launch();
    const auto phase = [&](VaultModel::Phase wanted) {
        return QTest::qWaitFor([&] { return model.phase() == wanted && !model.busy(); }, 30000);
    };
    if (!phase(VaultModel::Phase::signedOut) || !delegate.panel().isExposed()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // What the program holds once the panel's last frame and its thrown-away view are gone.
    const auto settled = [] {
        QTest::qWait(500);
        return residentMiB();
    };
    const double signedOut = settled();
    delegate.signIn();
    if (!phase(VaultModel::Phase::locked)) {
        state.SkipWithError("sign-in failed");
        return;
    }
    await(model.unlock(QStringLiteral("alice-demo-password")));
    if (model.phase() != VaultModel::Phase::unlocked || !model.contents()) {
        state.SkipWithError("unlock failed");
        return;
    }
    const double unlocked = settled();
    const auto entries = static_cast<double>(model.contents()->entries().size());
    model.lock();
    delegate.hidePanel();
    const double lockedHidden = settled();
    for (auto _ : state) {
        benchmark::DoNotOptimize(residentMiB());
    }
    state.counters["signed_out_RSS_MiB"] = signedOut;
    state.counters["unlocked_RSS_MiB"] = unlocked;
    state.counters["locked_hidden_RSS_MiB"] = lockedHidden;
    state.counters["entries"] = entries;
    delegate.terminate();
}

} // namespace

BENCHMARK(ResidentMemory)->Iterations(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    PanelWindow::useSoftwareRenderer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
