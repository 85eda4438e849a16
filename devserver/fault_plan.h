#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace DevServer {

// A misbehaviour to show in place of (or, for a stall, before) the normal answer.
struct Fault {
    enum class Kind { Status, Stall, Drop, NotJson, Redirect };
    Kind kind = Kind::Status;
    int status = 500;
    std::string body;
    std::chrono::milliseconds stall{0};
    std::string location;
};

// Faults queued for request paths by the admin interface. Each rule serves the next `count` requests on
// its path; rules for one path are served in the order they were added.
class FaultPlan {
public:
    void add(std::string path, int count, Fault fault);
    void clear();
    // The fault for this request, if a rule for its path has requests left.
    std::optional<Fault> take(const std::string& path);

    // Waits out a stall; returns early, with false, once release() was called.
    bool stall(std::chrono::milliseconds duration);
    // Ends every stall now and from now on (the server is stopping).
    void release();

private:
    struct Rule {
        std::string path;
        int remaining = 0;
        Fault fault;
    };
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::deque<Rule> rules_;
};

} // namespace DevServer
