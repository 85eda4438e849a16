#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unicode/uversion.h>
#include <vector>

U_NAMESPACE_BEGIN
class BreakIterator;
class CollationElementIterator;
class Locale;
class Normalizer2;
class RuleBasedCollator;
U_NAMESPACE_END

// Locale-aware substring search that ignores case and diacritics: a collation search at primary
// strength, giving the same answers as ICU's string search (usearch) with a primary-strength collator
// of the locale. Unlike usearch it works the collation elements of the texts out once, into `Texts`, so
// that looking for a word is a scan over small integers; this is what makes searching a whole vault on
// every keystroke cheap.
class CollationSearch {
    // A Bloom filter of the weights and of the pairs of adjacent weights in a text: a word can only be
    // contained where all of its own are present, so most texts are ruled out without a scan.
    using Features = std::array<std::uint64_t, 8>;

public:
    // The derived, searchable form of a few texts that are searched separately (a word is never found
    // across two of them), laid out in one block for speed.
    class Texts {
    public:
        // Asks the processor to bring the weights into its cache, ahead of a search.
        void prefetch() const
        {
            const auto* weights = reinterpret_cast<const char*>(primaries_.data());
            const std::size_t size = primaries_.size() * sizeof(std::uint16_t);
            for (std::size_t offset = 0; offset < size; offset += 64) {
                __builtin_prefetch(weights + offset);
            }
        }

    private:
        friend class CollationSearch;
        // One non-ignorable collation element, or the end of a text. Boundaries are those at `low`.
        struct Element {
            // The UTF-16 range of the characters the element came from.
            std::int32_t low;
            std::int32_t high;
            // The first grapheme-cluster boundary after `low`, or -1.
            std::int32_t nextGraphemeBoundary;
            bool graphemeBoundary;
            bool normalizationBoundary;
        };
        // Primary weights, each text followed by a 0 (which no weight equals), and their elements. Most
        // texts have one element per UTF-16 unit, each unit its own grapheme cluster: every match in them
        // is accepted, so when all texts are such, no elements are kept (they would take eight times the
        // room of the weights).
        std::vector<std::uint16_t> primaries_;
        std::vector<Element> elements_;
        Features features_{};
        bool allEmpty_ = true;

        bool accepts(std::size_t first, std::size_t count) const;
    };

    // The derived form of one search word.
    class Word {
    private:
        friend class CollationSearch;
        std::vector<std::uint16_t> primaries_;
        Features features_{};
    };

    // Throws std::runtime_error when the locale's collation or break rules cannot be loaded.
    explicit CollationSearch(const icu::Locale& locale);
    ~CollationSearch();
    CollationSearch(const CollationSearch&) = delete;
    CollationSearch& operator=(const CollationSearch&) = delete;

    // Reuses the iterators of this object: not for concurrent use.
    Texts texts(std::span<const std::string_view> utf8);
    // Safe to call from several threads at once.
    Word word(std::string_view utf8) const;

    // Whether one of the texts contains the word.
    static bool contains(const Texts& texts, const Word& word);

private:
    // Appends the weights of one text to `texts` and its elements to textElements_; true when the text has one
    // element per unit, each on grapheme-cluster boundaries.
    bool append(Texts& texts, std::string_view utf8);
    // Whether a text's elements (its end included) are one per UTF-16 unit, each unit a grapheme cluster.
    // Then every run of them that matches starts and ends on the boundaries that Texts::accepts asks for,
    // so the elements need not be kept.
    static bool everyUnitAnElement(std::span<const Texts::Element> elements, std::int32_t length);
    // Marks the grapheme-cluster boundaries of units_ in boundaries_.
    void findGraphemeBoundaries();
    // Adds the weights of one text, or of a word, to the features.
    static void addFeatures(Features& features, std::span<const std::uint16_t> primaries);

    std::unique_ptr<icu::RuleBasedCollator> collator_;
    std::unique_ptr<icu::CollationElementIterator> elements_;
    std::unique_ptr<icu::BreakIterator> characters_;
    const icu::Normalizer2* nfd_ = nullptr;
    // Working buffers of append, kept to spare an allocation per text.
    std::u16string units_;
    std::vector<std::uint8_t> boundaries_;
    std::vector<Texts::Element> textElements_;
};
