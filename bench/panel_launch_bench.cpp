// Launch to the first frame of the panel, against a bare Qt Quick window of the same size in the same run:
// every iteration starts one process of each, in turn, and takes the time from its start to the first
// frame it reports. Medians, so that a launch slowed by something else on the machine does not count.
// Run it on a display, for example: tests/shell/run_with_tray.sh build/bin/panel_launch_bench
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct FirstFrame {
    double seconds = 0;
    long residentBytes = 0;
};

std::optional<FirstFrame> launchToFirstFrame(const char* program)
{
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
        return std::nullopt;
    }
    const std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(frameAt)) - started;
    return FirstFrame{elapsed.count(), resident};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void panelAgainstBareWindow(benchmark::State& state)
{
    std::vector<double> bare;
    std::vector<double> panel;
    std::vector<double> bareResident;
    std::vector<double> panelResident;
    for (auto _ : state) {
        const auto bareFrame = launchToFirstFrame(BARE_QUICK_WINDOW);
        const auto panelFrame = launchToFirstFrame(PANEL_FIRST_FRAME);
        if (!bareFrame || !panelFrame) {
            state.SkipWithError("a child reported no frame");
            return;
        }
        state.SetIterationTime(panelFrame->seconds);
        bare.push_back(bareFrame->seconds);
        panel.push_back(panelFrame->seconds);
        bareResident.push_back(static_cast<double>(bareFrame->residentBytes));
        panelResident.push_back(static_cast<double>(panelFrame->residentBytes));
    }
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["panel_ms"] = median(panel) * 1e3;
    state.counters["panel_per_bare"] = median(panel) / median(bare);
    state.counters["bare_RSS_MiB"] = median(bareResident) / (1 << 20);
    state.counters["panel_RSS_MiB"] = median(panelResident) / (1 << 20);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::RegisterBenchmark("LaunchToFirstFrame/panel_against_bare_window", panelAgainstBareWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
