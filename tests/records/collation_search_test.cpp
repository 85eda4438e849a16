/*
 * Compares CollationSearch with ICU's own string search, which acts as the reference. directSearch
 * and fastSearch answer the same question, whether a word occurs in a text under a locale's rules,
 * one through ICU and one through the class under test. The listed cases hold both to a written
 * expectation, while the generated sweep only requires that the two agree. The remaining test
 * covers lists of several texts, where a match has to lie within one of them.
 */
#include "records/collation_search.h"

#include <gtest/gtest.h>
#include <random>
#include <unicode/locid.h>
#include <unicode/ucol.h>
#include <unicode/unistr.h>
#include <unicode/usearch.h>

namespace {

// The reference: ICU's own string search with a primary-strength collator of the locale.
bool directSearch(const char* locale, std::string_view word, std::string_view text)
{
    // The views need not end in a null character, so their lengths are passed along. pattern and
    // target own the UTF-16 buffers that the search reads through plain pointers, so they have to
    // outlive it.
    const auto pattern = icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), int32_t(word.size())));
    const auto target = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale, &status);
    // Primary strength compares base letters only, which makes case and accents irrelevant.
    ucol_setStrength(collator, UCOL_PRIMARY);
    // No break iterator is given, so matches are not limited to word boundaries and "hub" can be
    // found inside "GitHub".
    UStringSearch* search =
        usearch_openFromCollator(pattern.getBuffer(), pattern.length(), target.getBuffer(), target.length(),
                                 collator, nullptr, &status);
    // Skipping the search after an error still lets both close calls run. The search only borrows
    // the collator, so it is closed first.
    const int32_t found = U_SUCCESS(status) ? usearch_first(search, &status) : USEARCH_DONE;
    usearch_close(search);
    ucol_close(collator);
    // An ICU error counts as "not found". The cases with an empty text expect false, whichever way
    // ICU reports them.
    return U_SUCCESS(status) && found != USEARCH_DONE;
}

bool fastSearch(const char* locale, std::string_view word, std::string_view text)
{
    CollationSearch search{icu::Locale(locale)};
    const std::string_view texts[] = {text};
    // Both operands come from the same search and so follow the same locale. C++ leaves open which
    // argument is evaluated first, so neither texts() nor word() may rely on the other having run.
    return CollationSearch::contains(search.texts(texts), search.word(word));
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct Containment {
    const char* name;
    const char* locale;
    const char* word;
    const char* text;
    bool contained;
};

} // namespace

class CollationSearchCase : public testing::TestWithParam<Containment> {};

TEST_P(CollationSearchCase, AgreesWithIcuStringSearch)
{
    const auto& c = GetParam();
    // The reference is checked first, so a wrong expectation can be told apart from a wrong
    // CollationSearch.
    EXPECT_EQ(directSearch(c.locale, c.word, c.text), c.contained) << "the reference itself disagrees";
    EXPECT_EQ(fastSearch(c.locale, c.word, c.text), c.contained);
}

// Several cases pin down where a match may begin and end. "ß" collates like "ss", so "ss" is found
// in it, but a lone "s" would cover only half of the character and is not. In Danish "Aa" is a
// single letter, so "a" is not found in "Aalborg", though in English it is. A combining mark alone
// has no primary weight: it is found in a text that has characters, but not in an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollationSearchCase,
    testing::Values(Containment{"UpperCaseWordInAccentedText", "en", "ZURICH", "Zürich login", true},
                    Containment{"PlainWordInAccentedText", "en", "cafe", "Café", true},
                    Containment{"AccentedUpperCaseWordInPlainText", "en", "ÉCOLE", "ecole primaire", true},
                    Containment{"PlainWordInAccentedCapital", "en", "ecole", "École", true},
                    Containment{"WordInsideAWord", "en", "hub", "GitHub", true},
                    Containment{"WordLongerThanText", "en", "github", "git", false},
                    Containment{"DifferentLetters", "en", "hub", "git", false},
                    Containment{"DecomposedAccentInText", "en", "cafe", "Cafe\u0301", true},
                    Containment{"DecomposedAccentInWord", "en", "cafe\u0301", "Café", true},
                    Containment{"OnlyACombiningMark", "en", "\u0301", "abc", true},
                    Containment{"OnlyACombiningMarkInEmptyText", "en", "\u0301", "", false},
                    Containment{"WordInEmptyText", "en", "a", "", false},
                    Containment{"SharpSInDoubleS", "de", "ß", "Strasse", true},
                    Containment{"DoubleSInSharpS", "de", "ss", "Straße", true},
                    Containment{"HalfOfAnExpansion", "de", "s", "ß", false},
                    Containment{"LigatureInText", "en", "fi", "\ufb01le", true},
                    Containment{"FullWidthWord", "en", "ＡＢＣ", "xabcx", true},
                    Containment{"GreekFinalSigma", "el", "ς", "ΣΟΦΟΣ", true},
                    Containment{"DanishDoubleAIsOneLetter", "da", "a", "Aalborg", false},
                    Containment{"EnglishDoubleAIsTwoLetters", "en", "a", "Aalborg", true},
                    Containment{"TurkishDotlessI", "tr", "i", "ISTANBUL", false},
                    Containment{"EnglishI", "en", "i", "ISTANBUL", true},
                    Containment{"PunctuationCounts", "en", "a-b", "ab", false},
                    Containment{"EmojiInsideAZeroWidthJoinerSequence", "en", "👩", "👩\u200d💻", true},
                    Containment{"LeadingCombiningMarkIsIgnored", "en", "\u0308o", "xo", true},
                    Containment{"HangulSyllableFromJamo", "ko", "\u1100\u1161", "\uac00", true}),
    [](const auto& info) { return info.param.name; });

TEST(CollationSearch, NeverFindsAWordAcrossTwoTexts)
{
    CollationSearch search{icu::Locale("en")};
    // Joined without separators these would read "githublab", in which both "gith" and "hubl"
    // occur. They must not be found, because each would span two texts.
    const std::string_view texts[] = {"git", "hub", "", "lab"};
    EXPECT_TRUE(CollationSearch::contains(search.texts(texts), search.word("HUB")));
    EXPECT_TRUE(CollationSearch::contains(search.texts(texts), search.word("lab")));
    EXPECT_FALSE(CollationSearch::contains(search.texts(texts), search.word("gith")));
    EXPECT_FALSE(CollationSearch::contains(search.texts(texts), search.word("hubl")));
    // A word with no primary weight needs just one non-empty text in the list, so the empty third
    // text does no harm here, while a list of empty texts fails below.
    EXPECT_TRUE(CollationSearch::contains(search.texts(texts), search.word("\u0301")));
    const std::string_view empty[] = {"", ""};
    EXPECT_FALSE(CollationSearch::contains(search.texts(empty), search.word("\u0301")));
}

// A sweep over short texts built from characters that collate or break in unusual ways: expansions,
// contractions, combining marks, ligatures, wide forms, ignorables, controls and surrogate pairs; many of
// the texts are plain ASCII.
TEST(CollationSearch, AgreesWithIcuStringSearchOnGeneratedTexts)
{
    const std::vector<std::string> pieces = {
        "a", "A",  "e",      "é", "e\u0301", "\u0301", "\u0308", "o",  "ö",    "s",      "ß",      "ss",
        "æ", "ae", "\ufb01", "f", "i",       "ı",      "ｅ",     " ",  "-",    "\u00ad", "\u200b", "1",
        "𝒜", "👍",  "🏽",   "c", "h",       "ch",     "\r",     "\n", "\r\n", "\t"};
    // The fixed seed and the plain modulo give the same texts on every platform; the standard
    // distributions may differ between libraries.
    std::mt19937 random(20261216);
    const auto make = [&](std::size_t maxPieces) {
        std::string text;
        // Gives 1 to maxPieces pieces, so neither the word nor the text is ever empty: a remainder
        // of 7 from make(8) means 8 pieces.
        const std::size_t count = 1 + random() % maxPieces;
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[random() % pieces.size()];
        }
        return text;
    };
    for (const char* locale : {"en", "de", "da", "tr", "cs", "sv"}) {
        // One search serves all 400 rounds of a locale, unlike in fastSearch, so anything left
        // over from an earlier word or text would show up as a disagreement.
        CollationSearch search{icu::Locale(locale)};
        for (int i = 0; i < 400; ++i) {
            const std::string word = make(3);
            const std::string text = make(8);
            const std::string_view texts[] = {text};
            EXPECT_EQ(CollationSearch::contains(search.texts(texts), search.word(word)),
                      directSearch(locale, word, text))
                << locale << ": \"" << word << "\" in \"" << text << "\"";
            // Beside a plain ASCII text, whose elements alone would not be kept.
            const std::string plain = "x" + std::to_string(i) + "sa";
            // The expectation joins two separate reference searches, so a match across the border
            // counts as an error. The plain text can match by itself: for i = 1 it is "x1sa",
            // which contains the word "1sa".
            const std::string_view pair[] = {plain, text};
            EXPECT_EQ(CollationSearch::contains(search.texts(pair), search.word(word)),
                      directSearch(locale, word, plain) || directSearch(locale, word, text))
                << locale << ": \"" << word << "\" in \"" << plain << "\" or \"" << text << "\"";
        }
    }
}
