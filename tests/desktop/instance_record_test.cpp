/*
 * Checks how findEarlierInstance() picks, from a list of running instances, the one that came
 * before the current process. A table of cases feeds one parameterized test. A candidate drops out
 * when it has the current process id, is terminated or was launched later; the first one left, in
 * list order, is chosen.
 */
#include "desktop/instance_record.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// Just a fixed reference point: the cases depend on offsets from it, not on the clock.
const TimePoint noon = TimePoint(1'700'000'000s);

InstanceRecord instance(std::int32_t processId, std::optional<TimePoint> launched, bool terminated = false)
{
    InstanceRecord record;
    record.processId = processId;
    record.terminated = terminated;
    record.launchDate = launched;
    // Derived from the id, so the test can tell that the matching record came back whole.
    record.location = QStringLiteral("/run/instance-%1").arg(processId);
    return record;
}

struct Case {
    const char* name;
    InstanceRecord current;
    std::vector<InstanceRecord> running;
    std::optional<std::int32_t> chosen;
};

class FindEarlierInstance : public testing::TestWithParam<Case> {};

TEST_P(FindEarlierInstance, ChoosesAsTheRuleSays)
{
    const auto found = findEarlierInstance(GetParam().current, GetParam().running);
    // Stops on a mismatch, so `chosen` holds a value wherever it is dereferenced below.
    ASSERT_EQ(found.has_value(), GetParam().chosen.has_value());
    if (found) {
        EXPECT_EQ(found->processId, *GetParam().chosen);
        EXPECT_EQ(found->location, QStringLiteral("/run/instance-%1").arg(*GetParam().chosen));
    }
}

// When either launch date is missing, the other instance counts as the earlier one. In the last
// case 12 is later, 10 is the current process and 8 is terminated, so 9 is chosen; 6 was launched
// even earlier but stands behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindEarlierInstance,
    testing::Values(
        Case{"NothingElseRuns", instance(10, noon), {}, std::nullopt},
        Case{"OnlyItselfRuns", instance(10, noon), {instance(10, noon - 5s)}, std::nullopt},
        Case{"EarlierOneRuns", instance(10, noon), {instance(7, noon - 5s)}, 7},
        Case{"LaterOneIsIgnored", instance(10, noon), {instance(12, noon + 1s)}, std::nullopt},
        Case{"SameInstantCountsAsEarlier", instance(10, noon), {instance(11, noon)}, 11},
        Case{"OtherWithoutDateCountsAsEarliest", instance(10, noon), {instance(3, std::nullopt)}, 3},
        Case{"CurrentWithoutDateGivesWayToAnyOther",
             instance(10, std::nullopt),
             {instance(12, noon + 1h)},
             12},
        Case{"NeitherKnowsItsDate", instance(10, std::nullopt), {instance(4, std::nullopt)}, 4},
        Case{"TerminatedOneIsIgnored", instance(10, noon), {instance(7, noon - 5s, true)}, std::nullopt},
        Case{"FirstMatchInTheGivenOrder",
             instance(10, noon),
             {instance(12, noon + 1s), instance(10, noon - 9s), instance(8, noon - 2s, true),
              instance(9, noon - 1s), instance(6, noon - 3s)},
             9}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
