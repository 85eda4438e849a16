// Launch to the first frame of the panel, against a bare Qt Quick window of the same size in the same run:
// every iteration starts a new process and takes the time from its start to the first frame it reports.
// Run it on a display, for example: tests/shell/run_with_tray.sh build/bin/panel_launch_bench
#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Totals {
    double seconds = 0;
    double residentBytes = 0;
    int runs = 0;
};
std::map<std::string, Totals> totals;

void launchToFirstFrame(benchmark::State& state, const std::string& name, const char* program)
{
    Totals& total = totals[name];
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const auto started = std::chrono::steady_clock::now();
        child.start(QString::fromUtf8(program), {});
        long long frameAt = 0;
        long resident = 0;
        while (child.waitForReadyRead(30000)) {
            if (child.canReadLine()) {
                std::sscanf(child.readLine().constData(), "first-frame %lld %ld", &frameAt, &resident);
                break;
            }
        }
        child.waitForFinished(10000);
        if (frameAt == 0) {
            state.SkipWithError("the child reported no frame");
            return;
        }
        const std::chrono::duration<double> elapsed =
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(frameAt)) - started;
        state.SetIterationTime(elapsed.count());
        total.seconds += elapsed.count();
        total.residentBytes += static_cast<double>(resident);
        ++total.runs;
    }
    state.counters["RSS_MiB"] = total.residentBytes / total.runs / (1 << 20);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::RegisterBenchmark("LaunchToFirstFrame/bare_quick_window", launchToFirstFrame,
                                 std::string("bare"), BARE_QUICK_WINDOW)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("LaunchToFirstFrame/norvvault_panel", launchToFirstFrame,
                                 std::string("panel"), PANEL_FIRST_FRAME)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Totals& bare = totals["bare"];
    const Totals& panel = totals["panel"];
    if (bare.runs > 0 && panel.runs > 0) {
        std::printf("panel / bare window, launch to first frame: %.2fx\n",
                    (panel.seconds / panel.runs) / (bare.seconds / bare.runs));
    }
    return 0;
}
