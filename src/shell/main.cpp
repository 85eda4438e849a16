#include "bundle/resource_bundle.h"
#include "check_bundle.h"

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    const std::string_view option = argc >= 2 ? argv[1] : "";
    if (option == "--check-bundle") {
        return checkBundle(ResourceBundle::main()) ? 0 : 1;
    }
    std::puts(
        "norvvault: this build can only check its bundle (--check-bundle); the tray client is not built yet");
    return 2;
}
