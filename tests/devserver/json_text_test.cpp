/*
 * Compares the text that JsonText writes with what nlohmann::json dumps for the same values, byte
 * for byte. The library is the reference throughout, for single strings, for invalid input and for
 * a whole object.
 */
#include "json_text.h"

#include <gtest/gtest.h>

namespace {

using DevServer::JsonText;
using nlohmann::ordered_json;

struct TextCase {
    const char* name;
    // A std::string, so that a text can hold a null character.
    std::string text;
};

class JsonTextString : public testing::TestWithParam<TextCase> {};

// The vault's replies must read as they did when the library wrote them.
TEST_P(JsonTextString, IsWrittenAsTheLibraryWritesIt)
{
    const std::string& text = GetParam().text;
    EXPECT_EQ(JsonText().string(text).take(), ordered_json(text).dump());
}

// Controls gives its length of 7 explicitly and appends the null separately, because a plain
// literal would end at the null.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextString,
    testing::Values(TextCase{"Empty", ""}, TextCase{"Base64", "AAEC/+9zZQ==.x-_"}, TextCase{"Quote", "a\"b"},
                    TextCase{"Backslash", "a\\b"},
                    TextCase{"Controls", std::string("\b\f\n\r\t\x01\x1f", 7) + std::string(1, '\0')},
                    TextCase{"Delete", "\x7f"}, TextCase{"Utf8", "Zürich ✓ 𝄞"}, TextCase{"Slash", "a/b"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(JsonText, TextThatIsNotUtf8IsRefusedAsByTheLibrary)
{
    // The byte C3 opens a two-byte UTF-8 sequence, and its second byte is missing.
    const std::string broken = "ab\xc3";
    EXPECT_THROW(ordered_json(broken).dump(), nlohmann::json::type_error);
    EXPECT_THROW(JsonText().string(broken), nlohmann::json::type_error);
}

TEST(JsonText, AnObjectOfEveryKindOfValueReadsAsTheLibrarysDump)
{
    JsonText json;
    // Only the first member passes true; the later ones leave it out, and the expected text has a
    // comma before each of them.
    json.raw("{").member("id", true).string("x");
    json.member("missing").optionalString(std::nullopt);
    json.member("present").optionalString(std::string("y"));
    // A double cannot hold every integer near these limits, so a detour through floating point
    // would show up in the digits.
    json.member("smallest").integer(INT64_MIN);
    json.member("largest").optionalInteger(INT64_MAX);
    json.member("level").optionalInteger(std::nullopt);
    json.member("on").boolean(true).member("off").boolean(false).member("none").null();
    json.member("nested").value(ordered_json{{"b", 1}, {"a", {1, 2}}});
    json.raw("}");
    // The ordered type keeps insertion order, so this list has to follow the order of the writes
    // above, including "b" before "a".
    const ordered_json expected = {{"id", "x"},
                                   {"missing", nullptr},
                                   {"present", "y"},
                                   {"smallest", INT64_MIN},
                                   {"largest", INT64_MAX},
                                   {"level", nullptr},
                                   {"on", true},
                                   {"off", false},
                                   {"none", nullptr},
                                   {"nested", {{"b", 1}, {"a", {1, 2}}}}};
    EXPECT_EQ(json.take(), expected.dump());
}

} // namespace
