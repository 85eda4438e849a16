#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// What the system tells about one running instance of the program.
struct InstanceRecord {
    std::int32_t processId = 0;
    bool terminated = false;
    // When the instance was launched; absent when that is unknown.
    std::optional<std::chrono::system_clock::time_point> launchDate;
    // The local socket where the instance takes over later launches; absent when it serves none.
    std::optional<QString> location;
};

// The first other live instance in `running`, in the given order, that was launched no later than
// `current`. An instance without a launch date counts as launched at the earliest instant; a current
// process without one counts as launched at the latest, so it gives way to any other live instance.
std::optional<InstanceRecord> findEarlierInstance(const InstanceRecord& current,
                                                  const std::vector<InstanceRecord>& running);
