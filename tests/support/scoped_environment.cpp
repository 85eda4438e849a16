/*
 * Changes variables of the process environment and keeps in saved_ what each one held before, for
 * the destructor to put back.
 */
#include "scoped_environment.h"

#include <cstdlib>

namespace {

void apply(const std::string& name, const std::optional<std::string>& value)
{
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

} // namespace

ScopedEnvironment::~ScopedEnvironment()
{
    for (const auto& [name, value] : saved_) {
        apply(name, value);
    }
}

void ScopedEnvironment::set(const std::map<std::string, std::optional<std::string>>& values)
{
    for (const auto& [name, value] : values) {
        // Only the first change saves a value: after A, B and C in turn, the destructor must
        // restore A, not B.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        apply(name, value);
    }
}
