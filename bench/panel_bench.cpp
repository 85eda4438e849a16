// The panel over a vault of 10,000 items (NORVVAULT_BENCH_ITEMS=N for another size), bound to the
// controller unlocked on a scripted backend: one keystroke in the search field, from the key to the list
// model updated and to the window's next frame,
// beside the filtering of the same entries on their own; a scroll step of the list to the next frame; and
// opening an entry's details and going back, beside making the details' values. Offscreen inside
// tests/backend/run_with_keyring.sh (the backend session lives in the keychain); for frames as a member sees
// them, on a display: tests/shell/run_with_tray.sh, with QT_QUICK_BACKEND=software or rhi to pick the
// renderer.
#include "large_vault_model.h"
#include "ui/entry_presentation.h"
#include "ui/fake_updates.h"
#include "ui/panel_host.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace large_vault;

// The unlocked controller and the panel shown for it, made once for all benchmarks.
struct Panel {
    Panel()
        : model(lockedModel(server))
    {
        await(model->unlock(QString::fromStdString(password)));
        host = std::make_unique<PanelHost>(*model, updates);
        host->window().show();
        exposed = QTest::qWaitForWindowExposed(&host->window());
        host->settle();
    }

    bool ready() const
    {
        return exposed && model->phase() == VaultModel::Phase::unlocked &&
               host->panel().entries()->rowCount() == itemCount();
    }

    ServerThread server;
    FakeUpdates updates;
    std::unique_ptr<VaultModel> model;
    std::unique_ptr<PanelHost> host;
    bool exposed = false;
};

std::unique_ptr<Panel> made;

Panel& panel()
{
    if (!made) {
        made = std::make_unique<Panel>();
    }
    return *made;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whether the window showed a frame since `frames` was cleared, running the event loop until it does; false
// when none comes. A renderer on the main thread may show it before the key's handling returns.
bool frameShown(QSignalSpy& frames)
{
    return !frames.isEmpty() || frames.wait(5000);
}

enum class Until { modelUpdated, frameShown };

// Alternately types `added` after `query` and erases it again, one key per iteration, timing each key from
// its press to the list model updated (the model updates inside the key's handling) or to the next frame.
void keystroke(benchmark::State& bench, const QString& query, char added, Until until = Until::modelUpdated)
{
    Panel& p = panel();
    if (!p.ready()) {
        bench.SkipWithError("the panel did not show the unlocked vault");
        return;
    }
    PanelHost& host = *p.host;
    host.panel().setQuery(query);
    host.find(QStringLiteral("searchField"))->forceActiveFocus();
    host.settle();
    QSignalSpy frames(&host.window(), &QQuickWindow::frameSwapped);
    bool typed = false;
    for (auto _ : bench) {
        frames.clear();
        const auto started = std::chrono::steady_clock::now();
        QTest::keyClick(&host.window(),
                        typed ? Qt::Key_Backspace : Qt::Key(QChar(added).toUpper().unicode()));
        if (until == Until::frameShown && !frameShown(frames)) {
            bench.SkipWithError("no frame followed the key");
            break;
        }
        bench.SetIterationTime(secondsSince(started));
        typed = !typed;
        // The list's delegates follow at the next frame; let it come before the next key.
        bench.PauseTiming();
        QCoreApplication::processEvents();
        bench.ResumeTiming();
    }
    if (host.panel().query() != query && host.panel().query() != query + QChar(added)) {
        bench.SkipWithError("the keys did not reach the search field");
    }
    bench.counters["rows before"] = p.host->panel().entries()->rowCount();
    host.panel().setQuery({});
}

// The floor: the same queries over the same contents, without model, view or key handling.
void filtering(benchmark::State& bench, const std::string& query, char added)
{
    Panel& p = panel();
    const VaultContents& contents = *p.model->contents();
    const std::array<std::string, 2> queries{query + added, query};
    std::size_t i = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(contents.visibleEntries(queries[i++ % 2], CategoryFilter::all()));
    }
}

// Scrolls the whole list down three rows per step, as a mouse wheel's notch does, timing each step to the
// next frame.
void scrollStep(benchmark::State& bench)
{
    Panel& p = panel();
    if (!p.ready()) {
        bench.SkipWithError("the panel did not show the unlocked vault");
        return;
    }
    PanelHost& host = *p.host;
    host.panel().setQuery({});
    host.settle();
    QQuickItem* list = host.findVisible(QStringLiteral("entryList"));
    if (!list) {
        bench.SkipWithError("the list is not shown");
        return;
    }
    QSignalSpy frames(&host.window(), &QQuickWindow::frameSwapped);
    const qreal step = 3 * list->property("contentHeight").toReal() / host.panel().entries()->rowCount();
    const qreal end = list->property("contentHeight").toReal() - list->height();
    qreal y = list->property("contentY").toReal();
    const qreal top = y;
    for (auto _ : bench) {
        y = y + step > end ? top : y + step;
        frames.clear();
        const auto started = std::chrono::steady_clock::now();
        list->setProperty("contentY", y);
        if (!frameShown(frames)) {
            bench.SkipWithError("no frame followed the scroll");
            break;
        }
        bench.SetIterationTime(secondsSince(started));
    }
    list->setProperty("contentY", top);
}

void openDetailsAndReturn(benchmark::State& bench)
{
    Panel& p = panel();
    if (!p.ready()) {
        bench.SkipWithError("the panel did not show the unlocked vault");
        return;
    }
    PanelHost& host = *p.host;
    host.panel().setQuery({});
    const QString id = QString::fromStdString(p.model->contents()->entries()[5000].id);
    QQuickItem* content = host.window().contentItem();
    for (auto _ : bench) {
        host.panel().setSelectedId(id);
        content->ensurePolished();
        if (host.panel().screen() != PanelState::Screen::Details) {
            bench.SkipWithError("the details did not open");
            break;
        }
        host.panel().setSelectedId({});
        content->ensurePolished();
        bench.PauseTiming();
        QCoreApplication::processEvents();
        bench.ResumeTiming();
    }
}

// The floor: the values the details screen shows, made from the entry.
void detailsValues(benchmark::State& bench)
{
    const VaultEntry& entry = panel().model->contents()->entries()[5000];
    for (auto _ : bench) {
        benchmark::DoNotOptimize(EntryPresentation::details(entry));
    }
}

void keystrokes(benchmark::internal::Benchmark* b)
{
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200)
        ->Repetitions(5)
        ->ReportAggregatesOnly();
}

BENCHMARK_CAPTURE(keystroke, "se" : every row stays, QStringLiteral("s"), 'e')->Apply(keystrokes);
BENCHMARK_CAPTURE(keystroke, "12" : rows go and come back, QStringLiteral("1"), '2')->Apply(keystrokes);
BENCHMARK_CAPTURE(keystroke, "se" to the frame, QStringLiteral("s"), 'e', Until::frameShown)
    ->Apply(keystrokes);
BENCHMARK_CAPTURE(keystroke, "12" to the frame, QStringLiteral("1"), '2', Until::frameShown)
    ->Apply(keystrokes);
BENCHMARK(scrollStep)->Apply(keystrokes);
BENCHMARK_CAPTURE(filtering, "se", "s", 'e')
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(filtering, "12", "1", '2')
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(openDetailsAndReturn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(detailsValues)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The panel and the controller go before the application.
    made.reset();
    return 0;
}
