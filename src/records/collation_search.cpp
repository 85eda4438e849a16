/*
 * Searches text by primary collation weights, so differences that the locale's collator ranks
 * below primary strength are ignored. texts() turns a group of strings into one array of weights
 * with a 0 after each string, and word() turns the search term into the same kind of weights.
 * contains() first compares feature bits, then looks for the run of weights, and finally lets
 * accepts() judge the boundaries of the match. texts() works in member buffers and iterators that
 * each call overwrites, so calls on one object must not overlap.
 */
#include "collation_search.h"

#include <algorithm>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/coleitr.h>
#include <unicode/normalizer2.h>
#include <unicode/tblcoll.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace {

icu::UnicodeString utf16(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

void check(UErrorCode status, const char* what)
{
    if (U_FAILURE(status)) {
        throw std::runtime_error(what);
    }
}

// usearch compares the 16-bit primary weight of each element at primary strength and skips those of 0.
std::uint16_t primaryWeight(int32_t element)
{
    // An element that differs only below primary strength, such as a combining accent in the root
    // rules, has an upper half of 0 and is skipped by the callers.
    return static_cast<std::uint16_t>(static_cast<uint32_t>(element) >> 16);
}

} // namespace

CollationSearch::CollationSearch(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    check(status, "collation rules are unavailable");
    // Both pointers refer to the same collator until release() below. If the cast fails, the
    // original pointer still owns the object and frees it when the exception leaves.
    collator_.reset(dynamic_cast<icu::RuleBasedCollator*>(collator.get()));
    if (!collator_) {
        throw std::runtime_error("collation rules are unavailable");
    }
    collator.release();
    collator_->setStrength(icu::Collator::PRIMARY);
    // Created on empty text and reused: append() points it at each new string.
    elements_.reset(collator_->createCollationElementIterator(icu::UnicodeString()));
    // usearch breaks characters by the rules of the collator's locale.
    const icu::Locale valid = collator_->getLocale(ULOC_VALID_LOCALE, status);
    characters_.reset(icu::BreakIterator::createCharacterInstance(valid, status));
    check(status, "grapheme break rules are unavailable");
    nfd_ = icu::Normalizer2::getNFDInstance(status);
    check(status, "normalization data is unavailable");
}

CollationSearch::~CollationSearch() = default;

CollationSearch::Texts CollationSearch::texts(std::span<const std::string_view> utf8)
{
    // Text of one script has about one collation element per UTF-16 unit, and no more units than bytes.
    std::size_t size = 0;
    for (const auto text : utf8) {
        // The extra place is for the 0 that ends each text: "ab" and "cde" reserve 3 + 4 = 7.
        size += text.size() + 1;
    }
    Texts texts;
    texts.primaries_.reserve(size);
    textElements_.clear();
    bool elementsNeeded = false;
    for (const auto text : utf8) {
        // append() stands on the left of || so that it runs for each text, even after one has
        // already required elements.
        elementsNeeded = !append(texts, text) || elementsNeeded;
    }
    if (elementsNeeded) {
        // The elements cover all the texts or none, because accepts() uses the same index for them
        // as for the weights.
        texts.elements_ = textElements_;
    }
    return texts;
}

// Sets one bit for each weight and one for each adjacent pair, so a word of three weights sets at
// most five. A text that contains the word's run has all of its bits; the reverse need not hold,
// because different weights can share a bit.
void CollationSearch::addFeatures(Features& features, std::span<const std::uint16_t> primaries)
{
    constexpr std::size_t bits = sizeof(Features) * 8;
    const auto set = [&features](std::uint32_t hash) {
        const std::size_t bit = (hash * 2654435761u >> 7) % bits;
        features[bit / 64] |= std::uint64_t{1} << (bit % 64);
    };
    for (std::size_t i = 0; i < primaries.size(); ++i) {
        set(primaries[i]);
        if (i + 1 < primaries.size()) {
            set((std::uint32_t{primaries[i]} << 16 | primaries[i + 1]) ^ 0x9e3779b9u);
        }
    }
}

void CollationSearch::findGraphemeBoundaries()
{
    const std::size_t length = units_.size();
    // There is one flag for each position between units, including both ends. For "a", CR, LF, "b"
    // the flags are 1, 1, 0, 1, 1.
    boundaries_.assign(length + 1, 0);
    // Between two ASCII characters there is always a boundary, except inside CR LF: no rule of grapheme
    // clusters joins any other pair, and the break iterator takes far longer to say so.
    if (std::ranges::all_of(units_, [](char16_t unit) { return unit < 0x80; })) {
        for (std::size_t at = 0; at <= length; ++at) {
            boundaries_[at] = at == 0 || at == length || units_[at - 1] != u'\r' || units_[at] != u'\n';
        }
        return;
    }
    // This constructor refers to units_ without copying, so the buffer must stay unchanged during
    // the iteration.
    const icu::UnicodeString text(false, units_.data(), static_cast<int32_t>(length));
    characters_->setText(text);
    for (int32_t at = characters_->first(); at != icu::BreakIterator::DONE; at = characters_->next()) {
        boundaries_[static_cast<std::size_t>(at)] = 1;
    }
}

// Adds one text's weights, features and elements, and returns true when its elements carry no
// information that accepts() would need.
bool CollationSearch::append(Texts& texts, std::string_view utf8)
{
    const std::size_t textStart = texts.primaries_.size();
    const std::size_t elementStart = textElements_.size();
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // UTF-8 never becomes more UTF-16 units than it has bytes, so the buffer suffices. Malformed
    // input turns into U+FFFD instead of failing the call.
    units_.resize(utf8.size());
    u_strFromUTF8WithSub(units_.data(), static_cast<int32_t>(units_.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xfffd, nullptr, &status);
    check(status, "text conversion failed");
    units_.resize(static_cast<std::size_t>(length));
    texts.allEmpty_ = texts.allEmpty_ && length == 0;

    findGraphemeBoundaries();
    const auto& graphemeBoundaries = boundaries_;
    const char16_t* buffer = units_.data();
    const auto element = [&](int32_t low, int32_t high) {
        Texts::Element result{low, high, -1, graphemeBoundaries[static_cast<std::size_t>(low)] != 0, false};
        // At the end of the text the loop does not run, and the next boundary stays -1.
        for (int32_t next = low + 1; next <= length; ++next) {
            if (graphemeBoundaries[static_cast<std::size_t>(next)]) {
                result.nextGraphemeBoundary = next;
                break;
            }
        }
        if (low > 0 && low < length) {
            UChar32 after = 0;
            UChar32 before = 0;
            int32_t forward = low;
            int32_t backward = low;
            U16_NEXT(buffer, forward, length, after);
            U16_PREV(buffer, 0, backward, before);
            result.normalizationBoundary = nfd_->hasBoundaryBefore(after) || nfd_->hasBoundaryAfter(before);
        }
        return result;
    };
    elements_->setText(icu::UnicodeString(false, buffer, length), status);
    check(status, "collation failed");
    for (;;) {
        // Offsets taken before and after next() give the units that an element covers. Later
        // elements of an expansion consume nothing more, so their low equals their high.
        const int32_t low = elements_->getOffset();
        const int32_t next = elements_->next(status);
        const int32_t high = elements_->getOffset();
        check(status, "collation failed");
        if (next == icu::CollationElementIterator::NULLORDER) {
            // Features are taken before the 0 is appended and from this text alone, so no pair
            // spans two texts.
            addFeatures(texts.features_, std::span(texts.primaries_).subspan(textStart));
            texts.primaries_.push_back(0);
            textElements_.push_back(element(low, high));
            return everyUnitAnElement(std::span(textElements_).subspan(elementStart), length);
        }
        if (const std::uint16_t primary = primaryWeight(next); primary != 0) {
            texts.primaries_.push_back(primary);
            textElements_.push_back(element(low, high));
        }
    }
}

bool CollationSearch::everyUnitAnElement(std::span<const Texts::Element> elements, int32_t length)
{
    // The extra element is the one for the closing 0: "abc" needs four, the last starting at 3.
    if (elements.size() != static_cast<std::size_t>(length) + 1 || elements.back().low != length) {
        return false;
    }
    for (int32_t unit = 0; unit < length; ++unit) {
        const auto& element = elements[static_cast<std::size_t>(unit)];
        if (element.low != unit || element.high != unit + 1 || !element.graphemeBoundary ||
            element.nextGraphemeBoundary != unit + 1) {
            return false;
        }
    }
    return true;
}

// Uses an iterator of its own, so preparing a word leaves the shared one in texts() untouched.
CollationSearch::Word CollationSearch::word(std::string_view utf8) const
{
    const std::unique_ptr<icu::CollationElementIterator> elements(
        collator_->createCollationElementIterator(utf16(utf8)));
    Word word;
    UErrorCode status = U_ZERO_ERROR;
    for (int32_t element; (element = elements->next(status)) != icu::CollationElementIterator::NULLORDER;) {
        check(status, "collation failed");
        if (const std::uint16_t primary = primaryWeight(element); primary != 0) {
            word.primaries_.push_back(primary);
        }
    }
    // An error can also end the loop, where the check inside no longer sees it.
    check(status, "collation failed");
    addFeatures(word.features_, word.primaries_);
    return word;
}

bool CollationSearch::contains(const Texts& texts, const Word& word)
{
    const auto& pattern = word.primaries_;
    // usearch finds a word made only of ignorable characters at the start of any non-empty text.
    if (pattern.empty()) {
        return !texts.allEmpty_;
    }
    for (std::size_t i = 0; i < word.features_.size(); ++i) {
        // One missing bit proves that the word is absent, which spares the scan.
        if ((texts.features_[i] & word.features_[i]) != word.features_[i]) {
            return false;
        }
    }
    const auto& primaries = texts.primaries_;
    // The closing 0 counts towards the size, so a match needs at least one value more than the
    // pattern has.
    if (primaries.size() <= pattern.size()) {
        return false;
    }
    // A match never runs across the 0 after a text, since no weight of the word is 0.
    const auto last = primaries.end() - static_cast<std::ptrdiff_t>(pattern.size());
    // With 6 values and a pattern of 2, starts 0 to 3 are tried; a start at 4 would include the
    // final 0. This also keeps the element after a match within range for accepts().
    for (auto at = primaries.begin(); (at = std::find(at, last, pattern.front())) != last; ++at) {
        std::size_t matched = 1; // words are short: a plain loop beats a call to memcmp
        while (matched < pattern.size() && at[static_cast<std::ptrdiff_t>(matched)] == pattern[matched]) {
            ++matched;
        }
        if (matched == pattern.size() &&
            texts.accepts(static_cast<std::size_t>(at - primaries.begin()), pattern.size())) {
            return true;
        }
    }
    return false;
}

// The boundary rules of usearch for a run of matching collation elements: the match must start and end
// on grapheme-cluster boundaries (stretched over trailing combining marks) and must not split an
// expansion, such as one "s" of the two that "ß" expands to.
bool CollationSearch::Texts::accepts(std::size_t first, std::size_t count) const
{
    if (elements_.empty()) {
        return true;
    }
    const Element& start = elements_[first];
    const Element& last = elements_[first + count - 1];
    // Always present, since at least the 0 that closes the text follows a match.
    const Element& next = elements_[first + count];
    const bool nextIsEnd = primaries_[first + count] == 0;

    const int32_t minLimit = last.low;
    const int32_t maxLimit = next.low;
    // The next element covers no text of its own, so it continues an expansion that the match
    // would cut. The closing element is exempt because it is empty by nature.
    if (!nextIsEnd && next.low == next.high) {
        return false;
    }
    // A start with equal offsets lies inside an expansion, like the second "s" of "ß".
    if (!start.graphemeBoundary || start.low == start.high) {
        return false;
    }
    const bool allowMidCluster =
        !nextIsEnd && maxLimit >= last.high && next.high > maxLimit && next.normalizationBoundary;
    int32_t matchLimit = maxLimit;
    bool limitIsBoundary = next.graphemeBoundary;
    // Ignorable characters may lie between the last element and the next, so the end has to be
    // chosen. For "e" at 0 and a combining accent at 1, last is 0 to 1 and next starts at 2; the
    // next grapheme boundary is 2, so the match stretches over the accent and is accepted.
    if (minLimit < maxLimit) {
        if (minLimit == last.high && last.graphemeBoundary) {
            matchLimit = minLimit;
            limitIsBoundary = true;
        } else if (const int32_t after = last.nextGraphemeBoundary;
                   after >= last.high && (!allowMidCluster || after < maxLimit)) {
            matchLimit = after;
            limitIsBoundary = true;
        }
    }
    // Unless an end within a cluster is allowed, the end must be a grapheme boundary and must not
    // reach into the next element.
    return allowMidCluster || (matchLimit <= maxLimit && limitIsBoundary);
}
