// The item list's model over a vault of 100,000 entries: one keystroke in the search field (the rows that
// come and go moved in the model), and new contents with the same entries, as an unchanged refresh brings.
// Beside each, the filtering of the same contents alone (VaultContents::visibleEntries) and the hardware's
// floor: one pass over the same characters laid end to end.
// Without a view every run of rows is told to the model's clients. Figures only; nothing here passes or fails.
#include "ui/visible_entries.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <string>
#include <unicode/locid.h>

namespace {

constexpr int entryCount = 100000;

VaultContents makeContents()
{
    std::vector<VaultEntry> entries;
    entries.reserve(entryCount);
    for (int i = 0; i < entryCount; ++i) {
        VaultEntry entry;
        entry.id = std::to_string(i);
        entry.content.title = "Service " + std::to_string((i * 7919) % entryCount);
        entry.content.username = "user" + std::to_string(i) + "@example.com";
        entry.content.url = "https://service" + std::to_string(i) + ".example.com/login";
        entry.categoryId = "category-" + std::to_string(i % 20);
        entry.category = "Team " + std::to_string(i % 20);
        entry.content.tags = {"work", "shared"};
        entries.push_back(std::move(entry));
    }
    return VaultContents(std::move(entries), 0, {}, icu::Locale("en"));
}

const VaultContents& contents()
{
    static const VaultContents built = makeContents();
    return built;
}

// Types `added` after `typed` and erases it again, in turn: each iteration is one keystroke.
void keystroke(benchmark::State& state, std::string typed, char added)
{
    VisibleEntries model;
    model.setContents(&contents(), typed, CategoryFilter::all());
    const std::string longer = typed + added;
    bool lengthened = false;
    for (auto _ : state) {
        lengthened = !lengthened;
        model.setSelection(lengthened ? longer : typed, CategoryFilter::all());
    }
    state.counters["rows"] = model.rowCount();
}

void filtering(benchmark::State& state, std::string typed, char added)
{
    const std::string longer = typed + added;
    bool lengthened = false;
    for (auto _ : state) {
        lengthened = !lengthened;
        benchmark::DoNotOptimize(contents().visibleEntries(lengthened ? longer : typed, CategoryFilter::all()));
    }
}

// The hardware's floor of a search: one pass over every character the search reads (each entry's search
// texts, folded to lower case, laid end to end in one array of 16-bit units, a 0 after each text), finding
// the typed word in each entry.
void scanFloor(benchmark::State& state, std::u16string typed, char16_t added)
{
    std::vector<char16_t> units;
    std::vector<std::size_t> ends;
    for (const VaultEntry& entry : contents().entries()) {
        for (const std::string_view text : entry.searchTexts()) {
            for (const char c : text) {
                units.push_back(static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c))));
            }
            units.push_back(0);
        }
        ends.push_back(units.size());
    }
    const std::u16string longer = typed + added;
    bool lengthened = false;
    for (auto _ : state) {
        lengthened = !lengthened;
        const std::u16string& word = lengthened ? longer : typed;
        std::vector<int> rows;
        rows.reserve(ends.size());
        std::size_t start = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const auto first = units.begin() + static_cast<std::ptrdiff_t>(start);
            const auto last = units.begin() + static_cast<std::ptrdiff_t>(ends[i]);
            if (std::search(first, last, word.begin(), word.end()) != last) {
                rows.push_back(static_cast<int>(i));
            }
            start = ends[i];
        }
        benchmark::DoNotOptimize(rows);
    }
}

// New contents with the same entries in the same order: the model finds every row again.
void unchangedContents(benchmark::State& state)
{
    const VaultContents copies[] = {contents(), contents()};
    VisibleEntries model;
    model.setContents(&copies[0], "", CategoryFilter::all());
    std::size_t next = 1;
    for (auto _ : state) {
        model.setContents(&copies[next], "", CategoryFilter::all());
        next = 1 - next;
    }
}

void keystrokes(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();
}

} // namespace

BENCHMARK_CAPTURE(keystroke, "se" : every row stays, "s", 'e')->Apply(keystrokes);
BENCHMARK_CAPTURE(keystroke, "12" : rows go and come back, "1", '2')->Apply(keystrokes);
BENCHMARK_CAPTURE(filtering, "se" : filtering alone, "s", 'e')->Apply(keystrokes);
BENCHMARK_CAPTURE(filtering, "12" : filtering alone, "1", '2')->Apply(keystrokes);
BENCHMARK_CAPTURE(scanFloor, "se" : hardware floor, u"s", u'e')->Apply(keystrokes);
BENCHMARK_CAPTURE(scanFloor, "12" : hardware floor, u"1", u'2')->Apply(keystrokes);
BENCHMARK(unchangedContents)->Apply(keystrokes);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
