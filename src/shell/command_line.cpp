/*
 * Matches the first argument against a table of options, then tests whether it is a sign-in
 * callback.
 */
#include "command_line.h"

#include "desktop/instance_message.h"

#include <array>
#include <utility>

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    using Action = CommandLine::Action;
    if (arguments.size() < 2) {
        // The defaults stand for a plain launch without a callback.
        return {};
    }
    const std::string_view first = arguments[1];
    static constexpr std::array<std::pair<std::string_view, Action>, 4> options{{
        {"--check-bundle", Action::checkBundle},
        {"--check-menu", Action::checkMenu},
        {"--help", Action::help},
        {"--version", Action::version},
    }};
    for (const auto& [option, action] : options) {
        if (first == option) {
            return {action, std::nullopt};
        }
    }
    if (isCallbackText(first)) {
        return {Action::launch, std::string(first)};
    }
    // An unknown argument is not an error: the program launches as if it had none.
    return {};
}
