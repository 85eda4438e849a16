#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unicode/uversion.h>
#include <utility>
#include <vector>

U_NAMESPACE_BEGIN
class BreakIterator;
class CollationElementIterator;
class Locale;
class RuleBasedCollator;
U_NAMESPACE_END

// Locale-aware substring search that ignores case and diacritics: a collation search at primary
// strength, giving the same answers as ICU's string search (usearch) with a primary-strength collator
// of the locale. Unlike usearch it works a text's collation elements out once, into a `Text`, so that
// looking for a word is a scan over small integers; this is what makes searching a whole vault on every
// keystroke cheap.
class CollationSearch {
public:
    // The derived, searchable form of one text.
    class Text {
    public:
        bool empty() const { return length_ == 0; }

    private:
        friend class CollationSearch;
        struct Span {
            std::int32_t low;
            std::int32_t high;
        };
        // Primary weights of the text's non-ignorable collation elements, and for each (plus one for the
        // end of the text) the UTF-16 range of the characters it came from.
        std::vector<std::uint16_t> primaries_;
        std::vector<Span> spans_;
        // Per UTF-16 position 0...length: grapheme-cluster and normalization boundaries.
        std::vector<std::uint8_t> boundaries_;
        std::int32_t length_ = 0;

        bool accepts(std::size_t first, std::size_t count) const;
        bool isGraphemeBoundary(std::int32_t at) const;
        std::int32_t nextGraphemeBoundaryAfter(std::int32_t at) const;
    };

    // The derived form of one search word.
    class Word {
    private:
        friend class CollationSearch;
        std::vector<std::uint16_t> primaries_;
    };

    // Throws std::runtime_error when the locale's collation or break rules cannot be loaded.
    explicit CollationSearch(const icu::Locale& locale);
    ~CollationSearch();
    CollationSearch(const CollationSearch&) = delete;
    CollationSearch& operator=(const CollationSearch&) = delete;

    // Reuses the iterators of this object: not for concurrent use.
    Text text(std::string_view utf8);
    // Safe to call from several threads at once.
    Word word(std::string_view utf8) const;

    static bool contains(const Text& text, const Word& word);

private:
    std::unique_ptr<icu::RuleBasedCollator> collator_;
    std::unique_ptr<icu::CollationElementIterator> elements_;
    std::unique_ptr<icu::BreakIterator> characters_;
};
