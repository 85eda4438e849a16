/*
 * Picks, in one pass over the running instances, the one the current process should give way to.
 */
#include "instance_record.h"

std::optional<InstanceRecord> findEarlierInstance(const InstanceRecord& current,
                                                  const std::vector<InstanceRecord>& running)
{
    using TimePoint = std::chrono::system_clock::time_point;
    const TimePoint currentDate = current.launchDate.value_or(TimePoint::max());
    for (const InstanceRecord& other : running) {
        // The list may hold the current process itself, whose own date would otherwise match.
        if (other.processId == current.processId || other.terminated) {
            continue;
        }
        if (other.launchDate.value_or(TimePoint::min()) <= currentDate) {
            return other;
        }
    }
    return std::nullopt;
}
