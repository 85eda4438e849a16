/*
 * Changes the locale variables of the process and checks what currentLocale(), LocalizedCompare
 * and VaultEntry::matches make of them. LC_ALL comes before LC_COLLATE, which comes before LANG,
 * and LC_MESSAGES has no say. The steps within a test build on each other, so their order matters.
 */
#include "records/current_locale.h"
#include "records/localized_compare.h"
#include "records/vault_entry.h"
#include "support/scoped_environment.h"

#include <gtest/gtest.h>

namespace {

class LocaleEnvironment : public testing::Test {
protected:
    // A missing value unsets the variable. Variables that are not listed keep what an earlier call
    // in the same test gave them.
    void set(const std::map<std::string, std::optional<std::string>>& values) { environment_.set(values); }

private:
    ScopedEnvironment environment_;
};

VaultEntry titled(std::string title)
{
    VaultEntry entry;
    entry.content.title = std::move(title);
    return entry;
}

} // namespace

// Swedish sorts "ö" as a letter of its own after "z", and a search ignoring diacritics does not equate it
// with "o"; English rules do both the other way.
TEST_F(LocaleEnvironment, SortAndSearchFollowTheCollationLocaleNotTheMessagesLocale)
{
    set({{"LC_ALL", std::nullopt},
         {"LANG", "en_US.UTF-8"},
         {"LC_MESSAGES", "en_US.UTF-8"},
         {"LC_COLLATE", "sv_SE.UTF-8"}});
    EXPECT_STREQ(currentLocale().getName(), "sv_SE");
    EXPECT_LT(LocalizedCompare(currentLocale()).compare("Zebra", "Öl"), 0);
    // matches() is handed no locale, so this shows that the search picks up the environment by
    // itself.
    EXPECT_FALSE(titled("Öl").matches({"ol"}));

    set({{"LC_COLLATE", std::nullopt}, {"LANG", "sv_SE.UTF-8"}, {"LC_MESSAGES", "sv_SE.UTF-8"}});
    EXPECT_STREQ(currentLocale().getName(), "sv_SE");

    set({{"LC_COLLATE", "en_US.UTF-8"}});
    // LANG and LC_MESSAGES are still Swedish from the step before, so the English result can come
    // from LC_COLLATE alone.
    EXPECT_STREQ(currentLocale().getName(), "en_US");
    EXPECT_LT(LocalizedCompare(currentLocale()).compare("Öl", "Zebra"), 0);
    EXPECT_TRUE(titled("Öl").matches({"ol"}));
}

TEST_F(LocaleEnvironment, LcAllOverridesLcCollateAndAnEmptyValueCountsAsUnset)
{
    set({{"LC_ALL", "de_CH.UTF-8"}, {"LC_COLLATE", "sv_SE.UTF-8"}, {"LANG", "en_US.UTF-8"}});
    EXPECT_STREQ(currentLocale().getName(), "de_CH");
    set({{"LC_ALL", ""}});
    // The empty LC_ALL uncovers the LC_COLLATE set above; emptying that one in turn uncovers LANG.
    EXPECT_STREQ(currentLocale().getName(), "sv_SE");
    set({{"LC_COLLATE", ""}});
    EXPECT_STREQ(currentLocale().getName(), "en_US");
}

TEST_F(LocaleEnvironment, APosixOrEmptyEnvironmentSearchesAndSortsByTheRootRules)
{
    // Unlike an empty value, "C" is a real setting: it has to win over the Swedish LC_COLLATE and
    // not fall through to it.
    for (const auto& setting : {"C", "POSIX", "C.UTF-8"}) {
        set({{"LC_ALL", setting}, {"LC_COLLATE", "sv_SE.UTF-8"}});
        EXPECT_STREQ(currentLocale().getName(), icu::Locale::getRoot().getName()) << setting;
        EXPECT_TRUE(titled("GitLab").matches({"git"})) << setting;
    }
    set({{"LC_ALL", std::nullopt}, {"LC_COLLATE", std::nullopt}, {"LANG", std::nullopt}});
    EXPECT_STREQ(currentLocale().getName(), icu::Locale::getRoot().getName());
}
