/*
 * Runs Interoperability::verify on one webcrypto.json at a time and checks its yes or no answer.
 * The fixture text comes from the build's data directory, from the node tool, or from the shipped
 * text after an edit to its JSON. verifies() puts that text into a temporary directory and wraps
 * the directory in a ResourceBundle. Bad input of any kind tested here has to come back as false,
 * not as an exception.
 */
#include "bundle/resource_bundle.h"
#include "interop/interoperability.h"
#include "support/node_tool.h"
#include "support/temporary_directory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

std::string shippedFixture()
{
    // If the file cannot be opened, nothing is copied and the result is an empty string, which
    // ShippedFixtureVerifies then reports as a failure.
    std::ifstream file(std::string(BUILD_DATA_DIR) + "/webcrypto.json");
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

bool verifies(const std::string& fixture)
{
    TemporaryDirectory directory;
    directory.write("webcrypto.json", fixture);
    return Interoperability::verify(ResourceBundle(directory.path()));
}

std::string edited(const std::function<void(nlohmann::json&)>& change)
{
    // Parsing throws if the shipped text is not JSON. dump() also sorts the keys and drops the
    // spacing, so an edited fixture differs from the shipped one in layout too.
    auto json = nlohmann::json::parse(shippedFixture());
    change(json);
    return json.dump();
}

// Changes one base64 digit in the middle, so that the decoded bytes differ.
std::string alterDigit(std::string text)
{
    // Needs a non-empty text. In a long text the middle stays clear of the padding and of the last
    // digit, whose low bits may go unused. An "A" turns into "B" and everything else into "A", so
    // the digit is sure to change.
    char& c = text[text.size() / 2];
    c = c == 'A' ? 'B' : 'A';
    return text;
}

} // namespace

TEST(Interoperability, ShippedFixtureVerifies)
{
    EXPECT_TRUE(verifies(shippedFixture()));
}

TEST(Interoperability, FreshFixtureFromTheWebCryptoToolVerifies)
{
    EXPECT_TRUE(verifies(runWebCryptoTool("make-fixture.mjs")));
}

TEST(Interoperability, FixturesTheToolSpoilsOnPurposeFail)
{
    const std::vector<std::vector<std::string>> spoiled = {
        {"--text", "NORV Vault interoperability fixture 1\n"},
        {"--text", "norv vault interoperability fixture 1"},
        {"--item-version", "2"},
        {"--synthetic", "false"},
        {"--iterations", "599999"},
    };
    for (const auto& arguments : spoiled) {
        EXPECT_FALSE(verifies(runWebCryptoTool("make-fixture.mjs", arguments)))
            << arguments[0] << " " << arguments[1];
    }
}

TEST(Interoperability, EditedFixturesFail)
{
    const std::vector<std::pair<const char*, std::function<void(nlohmann::json&)>>> edits = {
        {"synthetic missing", [](auto& j) { j.erase("synthetic"); }},
        {"synthetic as string", [](auto& j) { j["synthetic"] = "true"; }},
        {"wrong master", [](auto& j) { j["master"] = j["master"].template get<std::string>() + "x"; }},
        {"ciphertext altered", [](auto& j) { j["ciphertext"] = alterDigit(j["ciphertext"]); }},
        {"wrap altered", [](auto& j) { j["wrapped"] = alterDigit(j["wrapped"]); }},
        {"other item id", [](auto& j) { j["id"] = "00000000-0000-4000-8000-000000000000"; }},
        {"other user id", [](auto& j) { j["userId"] = "00000000-0000-4000-8000-000000000000"; }},
        {"key record incomplete", [](auto& j) { j["stored"].erase("masterWrappedKey"); }},
    };
    for (const auto& [name, change] : edits) {
        EXPECT_FALSE(verifies(edited(change))) << name;
    }
}

TEST(Interoperability, MissingOrUnreadableFixtureFails)
{
    TemporaryDirectory empty;
    EXPECT_FALSE(Interoperability::verify(ResourceBundle(empty.path())));
    EXPECT_FALSE(Interoperability::verify(ResourceBundle(empty.path() / "absent")));
    // Now the name exists but belongs to a directory, so a check for existence alone would not be
    // enough.
    std::filesystem::create_directory(empty.path() / "webcrypto.json");
    EXPECT_FALSE(Interoperability::verify(ResourceBundle(empty.path())));
    EXPECT_FALSE(verifies("not json"));
    EXPECT_FALSE(verifies(""));
}

TEST(ResourceBundle, WithoutALocationReadsNothingEvenFromTheWorkingDirectory)
{
    TemporaryDirectory directory;
    directory.write("webcrypto.json", shippedFixture());
    // The working directory belongs to the whole process. It is put back before the assertion and
    // before the temporary directory goes out of scope.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
    const bool verified = Interoperability::verify(ResourceBundle({}));
    std::filesystem::current_path(previous);
    EXPECT_FALSE(verified);
}
