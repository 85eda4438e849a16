/*
 * Hardens the process first, then acts on the parsed command line. The self-tests and text options
 * return from inside the switch, while a normal launch leaves it, blanks the callback and goes on
 * to launch().
 */
#include "application.h"
#include "bundle/resource_bundle.h"
#include "check_bundle.h"
#include "command_line.h"
#include "launch.h"
#include "process_hardening.h"
#include "program_info.h"

#include <cstdio>
#include <cstring>

namespace {

// Every local user can read a process's command line for as long as it runs (/proc/<pid>/cmdline); a
// callback URL on it carries an authorization code.
void eraseFromCommandLine(char* argument)
{
    // Overwrites the bytes in place, since the kernel reads the command line from this same
    // memory.
    std::memset(argument, 0, std::strlen(argument));
}

} // namespace

int main(int argc, char* argv[])
{
    // Comes before the arguments are parsed, so no callback is handled in a process that can dump
    // core.
    if (!hardenProcess()) {
        std::fputs("norvvault: cannot keep key material out of core dumps\n", stderr);
        return 1;
    }
    const CommandLine line = parseCommandLine(std::vector<std::string_view>(argv, argv + argc));
    switch (line.action) {
    case CommandLine::Action::checkBundle:
        return checkBundle(ResourceBundle::main()) ? 0 : 1;
    case CommandLine::Action::checkMenu: {
        Application application(argc, argv, true);
        return application.exec();
    }
    case CommandLine::Action::help:
        std::puts("Usage: norvvault [--check-bundle | --check-menu | --help | --version | norvvault:URL]");
        return 0;
    case CommandLine::Action::version:
        std::printf("NORV Vault %s\n", programVersion);
        return 0;
    case CommandLine::Action::launch:
        break;
    }
    if (line.callback) {
        // line.callback owns a copy, so it survives the erasing.
        eraseFromCommandLine(argv[1]);
    }
    return launch(argc, argv, line.callback);
}
