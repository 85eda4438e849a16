#pragma once

#include "instance_record.h"

#include <string_view>

// The two fields of /proc/<pid>/stat that describe an instance.
struct ProcessStat {
    char state = '?';
    // Clock ticks from boot to the start of the process.
    std::uint64_t startTicks = 0;
};

// Reads the content of a /proc/<pid>/stat file; nothing when it is malformed. The command name in
// parentheses may itself hold spaces and parentheses.
std::optional<ProcessStat> parseProcessStat(std::string_view text);

// The record of process `processId` as /proc tells it, without a location: terminated when the process
// is gone or a zombie; the launch date from its start time.
InstanceRecord processRecord(std::int32_t processId);
