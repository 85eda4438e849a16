/*
 * Checks how parseCommandLine() turns the program's arguments into an action and an optional
 * callback link. Each case lists the arguments, program path first, with the expected result. The
 * argument right after the path decides alone, and one that is not recognised exactly leads to a
 * plain launch without a link.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// The cases keep string views into this text, so it has to live as long as they do; at namespace
// scope it does.
const std::string callback = "norvvault://auth/callback?code=8d7c6b5a-4f3e-4d2c-9b1a-0f9e8d7c6b5a";

struct Case {
    const char* name;
    std::vector<std::string_view> arguments;
    CommandLine expected;
};

class ParseCommandLine : public testing::TestWithParam<Case> {};

TEST_P(ParseCommandLine, ReadsTheFirstArgumentOnly)
{
    EXPECT_EQ(parseCommandLine(GetParam().arguments), GetParam().expected);
}

// An entirely empty list must be handled like a lone program path, without reading an argument
// that is not there. Options match only as a whole, so neither "--check-bundle=yes" nor
// "--Check-Bundle" counts. A link is dropped when its scheme is in capitals or when it contains a
// space.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    testing::Values(
        Case{"NoArguments", {"norvvault"}, {Action::launch, std::nullopt}},
        Case{"NoProgramPathEither", {}, {Action::launch, std::nullopt}},
        Case{"CheckBundle", {"norvvault", "--check-bundle"}, {Action::checkBundle, std::nullopt}},
        Case{"CheckBundleWithMore",
             {"norvvault", "--check-bundle", "--help", callback},
             {Action::checkBundle, std::nullopt}},
        Case{"CheckMenu", {"norvvault", "--check-menu"}, {Action::checkMenu, std::nullopt}},
        Case{"Help", {"norvvault", "--help", "--version"}, {Action::help, std::nullopt}},
        Case{"Version", {"norvvault", "--version"}, {Action::version, std::nullopt}},
        Case{"Callback", {"norvvault", callback, "--check-bundle"}, {Action::launch, callback}},
        Case{"OptionInOtherCase", {"norvvault", "--Check-Bundle"}, {Action::launch, std::nullopt}},
        Case{"OptionInSecondPlace", {"norvvault", "other", "--check-menu"}, {Action::launch, std::nullopt}},
        Case{"OptionWithValue", {"norvvault", "--check-bundle=yes"}, {Action::launch, std::nullopt}},
        Case{"ShortOption", {"norvvault", "-h"}, {Action::launch, std::nullopt}},
        Case{"CallbackInSecondPlace", {"norvvault", "--verbose", callback}, {Action::launch, std::nullopt}},
        Case{"SchemeInOtherCase",
             {"norvvault", "NORVVAULT://auth/callback?code=1"},
             {Action::launch, std::nullopt}},
        Case{"CallbackWithSpace",
             {"norvvault", "norvvault://auth/callback?code=a b"},
             {Action::launch, std::nullopt}},
        Case{"OtherScheme", {"norvvault", "https://vault.norv.example/"}, {Action::launch, std::nullopt}},
        Case{"Empty", {"norvvault", ""}, {Action::launch, std::nullopt}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
