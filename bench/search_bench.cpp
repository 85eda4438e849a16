// One keystroke in the search field over a vault of 10,000 entries: the words of the query looked for in
// every entry's search texts. Figures only; nothing here passes or fails.
#include "records/vault_contents.h"

#include <benchmark/benchmark.h>
#include <random>
#include <unicode/locid.h>

namespace {

// The benchmark names further down spell out 10000 by hand, so they have to be edited along with
// this number.
constexpr int entryCount = 10000;

// The fixed seed gives the same entries on every run, so figures from different runs describe the
// same data. Each entry draws twice, first for its name and then for its user number; another draw
// in between would change all the entries after it.
std::vector<VaultEntry> makeEntries()
{
    const std::vector<std::string> names = {"GitHub", "GitLab",       "Zürich Bank",   "École primaire",
                                            "Mail",   "Café Central", "Cloud console", "VPN",
                                            "Wiki",   "Payroll"};
    std::mt19937 random(7);
    std::vector<VaultEntry> entries;
    for (int i = 0; i < entryCount; ++i) {
        VaultEntry entry;
        entry.id = std::to_string(i);
        const std::string& name = names[random() % names.size()];
        entry.content.title = name + " " + std::to_string(i);
        entry.content.username = "user" + std::to_string(random() % 5000) + "@example.com";
        entry.content.url = "https://service" + std::to_string(i) + ".example.com/login";
        // The remainder spreads the entries evenly, 500 to each of 20 categories: entry 45 lands
        // in category-5, "Team 5".
        entry.categoryId = "category-" + std::to_string(i % 20);
        entry.category = "Team " + std::to_string(i % 20);
        entry.content.tags = {"work", i % 3 == 0 ? "shared" : "personal"};
        entries.push_back(std::move(entry));
    }
    return entries;
}

VaultContents makeContents()
{
    return VaultContents(makeEntries(), 0, {}, icu::Locale("en"));
}

// Built once, on the first call, and then shared by all the keystroke benchmarks, which only read
// it.
const VaultContents& contents()
{
    static const VaultContents built = makeContents();
    return built;
}

void keystroke(benchmark::State& state, std::string_view query)
{
    std::size_t visible = 0;
    for (auto _ : state) {
        // The count is kept outside the loop so that the last one can be reported beside the time,
        // showing how many rows the query left.
        visible = contents().visibleEntries(query, CategoryFilter::all()).size();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = static_cast<double>(visible);
}

BENCHMARK_CAPTURE(keystroke, "g", "g")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
// Typed without the umlaut that the title "Zürich Bank" has.
BENCHMARK_CAPTURE(keystroke, "zuri", "zuri")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(keystroke, "ecole 12", "ecole 12")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
// Three words, two of which split "GitHub"; the tag "shared" is on every third entry only.
BENCHMARK_CAPTURE(keystroke, "git hub shared", "git hub shared")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
// No generated text contains a "q", so no entry can end the search with a hit.
BENCHMARK_CAPTURE(keystroke, "no match", "qqqq")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

// Making the entries is inside the timed loop here, whereas buildSortedContents makes them once
// beforehand.
void buildContents(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeContents());
    }
}
BENCHMARK(buildContents)
    ->Name("VaultContents/10000 (entries and their search form)")
    ->Unit(benchmark::kMillisecond);

// The contents of a fresh vault from its decrypted entries, on one core: every entry's search form and
// title sort key, the sort by title, and the contents built from them.
void buildSortedContents(benchmark::State& state)
{
    const icu::Locale english("en");
    const std::vector<VaultEntry> entries = makeEntries();
    for (auto _ : state) {
        // A new indexer for each iteration, so its construction is timed and nothing it holds
        // carries over from the previous round.
        EntryIndexer indexer(english);
        EntryList::Shared order;
        order.reserve(entries.size());
        for (const auto& entry : entries) {
            order.push_back(std::make_shared<const IndexedEntry>(indexer.index(entry)));
        }
        sortByTitle(order);
        // The list is moved away here, which is why each iteration has to fill a new one.
        benchmark::DoNotOptimize(VaultContents(std::move(order), 0, {}, english));
    }
}
BENCHMARK(buildSortedContents)
    ->Name("VaultContents/10000 from fresh entries (search forms, sort keys, sort), one core")
    ->Unit(benchmark::kMillisecond);

} // namespace
