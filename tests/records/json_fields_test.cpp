/*
 * Checks the strict JSON reading that the record decoders build on: parsing a text and then taking
 * typed members out of it. Whatever goes wrong, from broken syntax to a wrong type or an integer
 * out of range, has to surface as the one exception DecodingError.
 */
#include "records/json_fields.h"

#include <gtest/gtest.h>
#include <limits>

using Json::DecodingError;

namespace {

std::int64_t integerMember(std::string_view document)
{
    // Either step may throw, and both throw the same type, so a refused case does not tell whether
    // parsing or reading the member failed.
    return Json::requiredInteger(Json::parse(document), "n");
}

} // namespace

TEST(JsonIntegers, Keep64BitsExactly)
{
    // A detour through double, with its 53 bits of precision, would round this value up to 2^63,
    // which no longer fits.
    EXPECT_EQ(integerMember(R"({"n": 9223372036854775807})"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(integerMember(R"({"n": -9223372036854775808})"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(integerMember(R"({"n": 0})"), 0);
}

class JsonIntegerRefused : public testing::TestWithParam<std::string_view> {};

TEST_P(JsonIntegerRefused, Throws)
{
    EXPECT_THROW(integerMember(GetParam()), DecodingError) << GetParam();
}

// The first two lie one past either end of the range. 1.0 and 1e3 are whole numbers but are
// written as floating point, so they are refused as well.
INSTANTIATE_TEST_SUITE_P(NotA64BitInteger, JsonIntegerRefused,
                         testing::Values(R"({"n": 9223372036854775808})", R"({"n": -9223372036854775809})",
                                         R"({"n": 18446744073709551616})", R"({"n": 1.0})", R"({"n": 1e3})",
                                         R"({"n": 1.5})", R"({"n": "1"})", R"({"n": true})", R"({"n": null})",
                                         R"({"n": [1]})", R"({})"));

TEST(JsonParse, RefusesTextThatIsNotJson)
{
    for (const std::string_view text : {"", "{", "{\"a\":1,}", "nul", "{\"a\":1} x", "\xff"}) {
        EXPECT_THROW(Json::parse(text), DecodingError) << text;
    }
}

TEST(JsonParse, RefusesHostileNestingWithoutExhaustingTheStack)
{
    // A parser that calls itself for each level could run out of stack at 100000 levels. The
    // brackets in the text below are inside a string and must not count as nesting.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(Json::parse(deep), DecodingError);
    EXPECT_NO_THROW(
        Json::parse(R"({"a": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})"));
}

TEST(JsonOptional, AbsentAndNullReadAsNothingButWrongTypesFail)
{
    const auto object = Json::parse(R"({"s": "x", "z": null, "n": 5})");
    EXPECT_EQ(Json::optionalString(object, "s"), "x");
    EXPECT_EQ(Json::optionalString(object, "z"), std::nullopt);
    EXPECT_EQ(Json::optionalString(object, "missing"), std::nullopt);
    EXPECT_THROW(Json::optionalString(object, "n"), DecodingError);
}

TEST(JsonErrors, NameTheMemberButNotItsValue)
{
    // Written as try and catch because the message itself is examined. It should help to find the
    // member, but the value may be key material and must not end up in a message.
    try {
        Json::requiredString(Json::parse(R"({"masterWrappedKey": 12345678})"), "masterWrappedKey");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_NE(std::string(error.what()).find("masterWrappedKey"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("12345678"), std::string::npos);
    }
}
