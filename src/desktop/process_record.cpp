/*
 * Builds an instance record from two files: a process's own stat line gives its state and its
 * start in clock ticks since boot, and /proc/stat gives the boot time that turns those ticks into
 * a date. processRecord reads the first file, parseProcessStat picks out the two fields, and
 * launchDate does the conversion. Failures travel up as empty optionals, so an unreadable process
 * becomes a terminated record, while an unknown boot time costs only the launch date.
 */
#include "process_record.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::optional<std::string> readProcFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return content.str();
}

template <typename Number> std::optional<Number> parseNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success when it stops at a foreign character, so the end is compared too:
    // "12x" yields 12 but is rejected.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The system's boot time in seconds since the epoch ("btime" of /proc/stat).
std::optional<std::int64_t> bootTime()
{
    const auto stat = readProcFile("/proc/stat");
    if (!stat) {
        return std::nullopt;
    }
    std::istringstream lines(*stat);
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view key = "btime ";
        if (line.starts_with(key)) {
            return parseNumber<std::int64_t>(std::string_view(line).substr(key.size()));
        }
    }
    return std::nullopt;
}

std::optional<std::chrono::system_clock::time_point> launchDate(std::uint64_t startTicks)
{
    const auto boot = bootTime();
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!boot || ticksPerSecond <= 0) {
        return std::nullopt;
    }
    using namespace std::chrono;
    // Dividing as double keeps the fraction of a second: 12345 ticks at 100 per second are 123.45
    // s after boot.
    const auto sinceBoot = duration_cast<system_clock::duration>(
        duration<double>(static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond)));
    return system_clock::time_point(seconds(*boot)) + sinceBoot;
}

} // namespace

std::optional<ProcessStat> parseProcessStat(std::string_view text)
{
    // The search runs from the back because the name may contain ")": in "7 (a) b) S 1" the fields
    // start after the second one.
    const auto nameEnd = text.rfind(')');
    if (text.find('(') == std::string_view::npos || nameEnd == std::string_view::npos) {
        return std::nullopt;
    }
    // After the name: state (field 3), then fields 4 to 52; the start time is field 22.
    std::istringstream fields{std::string(text.substr(nameEnd + 1))};
    std::string state;
    fields >> state;
    std::string field;
    for (int number = 4; number <= 22 && fields >> field; ++number) {
        if (number == 22) {
            const auto ticks = parseNumber<std::uint64_t>(field);
            if (state.size() != 1 || !ticks) {
                return std::nullopt;
            }
            return ProcessStat{state.front(), *ticks};
        }
    }
    return std::nullopt;
}

InstanceRecord processRecord(std::int32_t processId)
{
    InstanceRecord record;
    record.processId = processId;
    // Set before reading, so the early return below already describes a process that is gone.
    record.terminated = true;
    const auto text = readProcFile("/proc/" + std::to_string(processId) + "/stat");
    const auto stat = text ? parseProcessStat(*text) : std::nullopt;
    if (!stat) {
        return record;
    }
    record.terminated = stat->state == 'Z' || stat->state == 'X' || stat->state == 'x';
    record.launchDate = launchDate(stat->startTicks);
    return record;
}
