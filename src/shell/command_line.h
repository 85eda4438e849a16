#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the process arguments ask for. Only the first argument after the program path counts, compared
// whole and in its letter case; the others are ignored.
struct CommandLine {
    enum class Action {
        launch,      // the single-instance rule, then the program
        checkBundle, // "--check-bundle": the packaging self-test
        checkMenu,   // "--check-menu": the menu self-test, without the single-instance rule
        help,        // "--help": one line of usage
        version,     // "--version": one line with the version
    };

    Action action = Action::launch;
    // For a launch: the sign-in callback URL ("norvvault:...") that the desktop started the program with.
    std::optional<std::string> callback;

    bool operator==(const CommandLine&) const = default;
};

// `arguments` holds the program path first.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);
