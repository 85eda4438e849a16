/*
 * Fills vault entries by hand and checks the text and maps that EntryPresentation derives from
 * them for display. The subtitle cases run as a table over present and absent parts; the detail
 * cases look up keys of the returned map, whose lists hold one map per field.
 */
#include "ui/entry_presentation.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace {

struct SubtitleCase {
    const char* name;
    std::string username;
    std::optional<std::string> category;
    QString subtitle;
};

class Subtitle : public testing::TestWithParam<SubtitleCase> {};

TEST_P(Subtitle, JoinsUsernameAndCategoryThatAreThere)
{
    VaultEntry entry;
    entry.content.username = GetParam().username;
    entry.category = GetParam().category;
    EXPECT_EQ(EntryPresentation::subtitle(entry), GetParam().subtitle);
}

INSTANTIATE_TEST_SUITE_P(Rows, Subtitle,
                         testing::Values(SubtitleCase{"Both", "alice", "Team", "alice \u00B7 Team"},
                                         SubtitleCase{"CategoryOnly", "", "Team", "Team"},
                                         SubtitleCase{"UsernameOnly", "alice", std::nullopt, "alice"},
                                         SubtitleCase{"Neither", "", std::nullopt, ""}),
                         [](const auto& info) { return info.param.name; });

QVariantMap detailsWith(std::string notes, std::vector<EntryContent::Field> fields)
{
    VaultEntry entry;
    entry.id = "e";
    entry.content.title = "Title";
    entry.content.notes = std::move(notes);
    entry.content.fields = std::move(fields);
    return EntryPresentation::details(entry);
}

TEST(EntryDetails, DescriptionFieldsGoToTheNotesAreaWhenNotBlank)
{
    // DESCRIPTION matches despite its case and the spaces around it, and 说明 matches too, keeping
    // its secret flag. 描述 holds only white space and lands in neither list, while PIN stays a
    // field although its value is empty. That leaves one field and two descriptions.
    const QVariantMap details =
        detailsWith("", {{"  DESCRIPTION ", "Shared account", false},
                         {"描述", " \n ", false},
                         {"PIN", "", true},
                         {"说明", "secret note", true}});
    const QVariantList fields = details.value("fields").toList();
    // Stops here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0].toMap().value("name"), "PIN");
    EXPECT_EQ(fields[0].toMap().value("secret"), true);
    const QVariantList descriptions = details.value("descriptions").toList();
    ASSERT_EQ(descriptions.size(), 2);
    EXPECT_EQ(descriptions[0].toMap().value("value"), "Shared account");
    EXPECT_EQ(descriptions[1].toMap().value("secret"), true);
}

TEST(EntryDetails, NotesOfWhiteSpaceCountAsNone)
{
    EXPECT_EQ(detailsWith(" \n\t ", {}).value("notes"), "");
    EXPECT_EQ(detailsWith("  Kept as stored \n", {}).value("notes"), "  Kept as stored \n");
}

TEST(EntryDetails, AbsentCategoryIsEmpty)
{
    VaultEntry entry;
    // An id without a category name gives an empty text, not the id.
    entry.categoryId = "c";
    EXPECT_EQ(EntryPresentation::details(entry).value("category"), "");
    entry.category = "Team";
    EXPECT_EQ(EntryPresentation::details(entry).value("category"), "Team");
}

} // namespace
