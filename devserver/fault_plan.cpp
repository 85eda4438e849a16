/*
 * Keeps a queue of planned faults and a stop signal under one mutex, so request threads can take
 * faults or wait while another thread adds, clears or releases.
 */
#include "fault_plan.h"

namespace DevServer {

void FaultPlan::add(std::string path, int count, Fault fault)
{
    std::lock_guard lock(mutex_);
    rules_.push_back({std::move(path), count, std::move(fault)});
}

void FaultPlan::clear()
{
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::optional<Fault> FaultPlan::take(const std::string& path)
{
    std::lock_guard lock(mutex_);
    for (auto rule = rules_.begin(); rule != rules_.end(); ++rule) {
        if (rule->path == path) {
            Fault fault = rule->fault;
            if (--rule->remaining == 0) {
                rules_.erase(rule);
            }
            return fault;
        }
    }
    return std::nullopt;
}

bool FaultPlan::stall(std::chrono::milliseconds duration)
{
    std::unique_lock lock(mutex_);
    // Waiting gives up the mutex, so other requests still get their faults. The predicate ignores
    // spurious wake-ups and makes a stall after release() return at once.
    return !released_.wait_for(lock, duration, [this] { return stopping_; });
}

void FaultPlan::release()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
}

} // namespace DevServer
