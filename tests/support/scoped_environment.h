#pragma once

#include <map>
#include <optional>
#include <string>

// Sets or removes environment variables for the life of the object and then puts the old values back.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // A value of nothing removes the variable.
    void set(const std::map<std::string, std::optional<std::string>>& values);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};
