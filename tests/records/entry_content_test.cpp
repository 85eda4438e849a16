/*
 * Checks how VaultEntry::Content is read from and written to JSON, and which field names count as
 * a description. contentJson() supplies one valid document, which the decoding tests use as it is
 * and the malformed cases spoil in one place each. Unknown members are ignored, but a known one
 * that is missing or has the wrong type makes fromJson throw Json::DecodingError. The writing
 * tests compare the exact text, since order and escaping are part of what they check.
 */
#include "records/json_fields.h"
#include "records/vault_entry.h"

#include <functional>
#include <gtest/gtest.h>

using Content = VaultEntry::Content;

namespace {

nlohmann::json contentJson()
{
    // In a raw string the backslashes reach the JSON parser, so the password holds a real quote
    // and the notes a real line break. "colour" and "favourite" are the unknown members, one
    // inside a field and one at the top level.
    return nlohmann::json::parse(R"({
        "title": "Mail", "url": "https://mail.example/a/b", "username": "alice", "password": "p\"w",
        "notes": "line 1\nline 2", "tags": ["work", "mail"],
        "fields": [{"name": "PIN", "value": "1234", "secret": true, "colour": "red"},
                   {"name": "Description", "value": "shared", "secret": false}],
        "favourite": true
    })");
}

} // namespace

TEST(EntryContent, DecodesEveryMemberAndIgnoresUnknownOnes)
{
    // dump() writes the keys in alphabetical order, so this also shows that decoding does not
    // depend on the order of the members.
    const Content content = Content::fromJson(contentJson().dump());
    EXPECT_EQ(content.title, "Mail");
    EXPECT_EQ(content.url, "https://mail.example/a/b");
    EXPECT_EQ(content.password, "p\"w");
    EXPECT_EQ(content.notes, "line 1\nline 2");
    EXPECT_EQ(content.tags, (std::vector<std::string>{"work", "mail"}));
    ASSERT_EQ(content.fields.size(), 2u);
    EXPECT_EQ(content.fields[0], (Content::Field{.name = "PIN", .value = "1234", .secret = true}));
    EXPECT_FALSE(content.fields[1].secret);
}

TEST(EntryContent, RoundTripsThroughItsOwnEncoding)
{
    const Content content = Content::fromJson(contentJson().dump());
    // Compares the contents and not the texts, because the unknown members of the input are gone
    // after the first decoding.
    EXPECT_EQ(Content::fromJson(content.toJson()), content);
}

TEST(EntryContent, WritesEveryMemberInOrderAndSlashesAsTheyAre)
{
    const Content content{.title = "Ünïcode",
                          .url = "https://example.com/path/",
                          .username = "",
                          .password = "",
                          .notes = "",
                          .tags = {"t"},
                          .fields = {{.name = "n", .value = "v", .secret = false}}};
    // The neighbouring literals join into one string. Empty texts are written out, "Ü" stays as it
    // is instead of turning into an escape, and the slashes carry no backslash.
    EXPECT_EQ(content.toJson(),
              R"({"title":"Ünïcode","url":"https://example.com/path/","username":"","password":"",)"
              R"("notes":"","tags":["t"],"fields":[{"name":"n","value":"v","secret":false}]})");
}

TEST(EntryContent, AnEmptyContentWritesAllSevenMembers)
{
    // Empty members must not be left out: fromJson refuses a document without "tags" or "title",
    // so a shortened form could not be read back.
    EXPECT_EQ(Content{}.toJson(),
              R"({"title":"","url":"","username":"","password":"","notes":"","tags":[],"fields":[]})");
    EXPECT_EQ(Content::fromJson(Content{}.toJson()), Content{});
}

TEST(EntryContent, ReadsEscapedSlashesWrittenByOtherClients)
{
    // The raw string keeps "\/", a valid JSON escape for a slash, so the decoded address has plain
    // slashes.
    const auto text =
        std::string(R"({"title":"","url":"https:\/\/example.com\/x","username":"","password":"",)") +
        R"("notes":"","tags":[],"fields":[]})";
    EXPECT_EQ(Content::fromJson(text).url, "https://example.com/x");
}

struct Malformed {
    const char* name;
    std::function<void(nlohmann::json&)> change;
};

class EntryContentRefuses : public testing::TestWithParam<Malformed> {};

TEST_P(EntryContentRefuses, MalformedContent)
{
    // Every case gets its own fresh document, so one edit cannot affect another.
    auto json = contentJson();
    GetParam().change(json);
    EXPECT_THROW(Content::fromJson(json.dump()), Json::DecodingError);
}

// Null is refused just like a missing member, and neither "false" nor 0 passes for a boolean. Some
// edits hit the second tag or the second field, which shows that the check does not stop at the
// first element. The last case wraps the whole valid document in an array.
INSTANTIATE_TEST_SUITE_P(
    Decoding, EntryContentRefuses,
    testing::Values(Malformed{"MissingTags", [](auto& j) { j.erase("tags"); }},
                    Malformed{"NullNotes", [](auto& j) { j["notes"] = nullptr; }},
                    Malformed{"MissingTitle", [](auto& j) { j.erase("title"); }},
                    Malformed{"NumberAsUsername", [](auto& j) { j["username"] = 5; }},
                    Malformed{"TagThatIsNotText", [](auto& j) { j["tags"][1] = 1; }},
                    Malformed{"FieldsAsObject", [](auto& j) { j["fields"] = nlohmann::json::object(); }},
                    Malformed{"FieldWithoutSecret", [](auto& j) { j["fields"][1].erase("secret"); }},
                    Malformed{"SecretAsText", [](auto& j) { j["fields"][0]["secret"] = "false"; }},
                    Malformed{"SecretAsNumber", [](auto& j) { j["fields"][0]["secret"] = 0; }},
                    Malformed{"FieldWithoutValue", [](auto& j) { j["fields"][0].erase("value"); }},
                    Malformed{"FieldThatIsText", [](auto& j) { j["fields"][0] = "PIN"; }},
                    Malformed{"TopLevelArray", [](auto& j) { j = nlohmann::json::array({j}); }}),
    [](const auto& info) { return info.param.name; });

TEST(EntryContent, RefusesTextThatIsNotJson)
{
    // The text breaks off where a value should follow; the empty text below has no value at all.
    EXPECT_THROW(Content::fromJson(std::string_view("{\"title\": ")), Json::DecodingError);
    EXPECT_THROW(Content::fromJson(std::string_view("")), Json::DecodingError);
}

// The label names the test, because the field name itself may hold spaces or Chinese characters or
// be empty, which a test name cannot.
struct DescriptionName {
    const char* label;
    const char* name;
    bool isDescription;
};

class FieldIsDescription : public testing::TestWithParam<DescriptionName> {};

TEST_P(FieldIsDescription, ByTrimmedLowerCasedName)
{
    const Content::Field field{.name = GetParam().name, .value = "v", .secret = false};
    EXPECT_EQ(field.isDescription(), GetParam().isDescription);
}

// The whole trimmed name has to match: "  DESCRIPTION\n" is trimmed and lower-cased to
// "description", while "Descriptions" and "desc" stay different. Trimming covers Unicode white
// space such as U+00A0, U+3000 and U+2028, but not U+200B, which Unicode does not class as white
// space.
INSTANTIATE_TEST_SUITE_P(
    Names, FieldIsDescription,
    testing::Values(DescriptionName{"Capitalized", "Description", true},
                    DescriptionName{"UpperCaseWithSpacesAndLineBreak", "  DESCRIPTION\n", true},
                    DescriptionName{"UnicodeSpaces", "\u00a0\u3000description\u2028", true},
                    DescriptionName{"Chinese", "描述", true},
                    DescriptionName{"ChineseAlternative", " 说明\t", true},
                    DescriptionName{"Plural", "Descriptions", false}, DescriptionName{"Note", "Note", false},
                    DescriptionName{"Abbreviation", "desc", false}, DescriptionName{"Empty", "", false},
                    DescriptionName{"InnerSpace", "descrip tion", false},
                    DescriptionName{"ZeroWidthSpaceIsNotWhiteSpace", "\u200bdescription", false}),
    [](const auto& info) { return info.param.label; });
