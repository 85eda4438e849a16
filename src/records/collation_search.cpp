#include "collation_search.h"

#include <algorithm>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/coleitr.h>
#include <unicode/normalizer2.h>
#include <unicode/tblcoll.h>
#include <unicode/utf16.h>

namespace {

constexpr std::uint8_t graphemeBoundary = 1;
constexpr std::uint8_t normalizationBoundary = 2;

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

// Non-ignorable primary weights, as usearch compares them at primary strength.
std::uint16_t primaryWeight(int32_t element)
{
    return static_cast<std::uint16_t>(static_cast<uint32_t>(element) >> 16);
}

} // namespace

CollationSearch::CollationSearch(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    check(status, "collation rules are unavailable");
    collator_.reset(dynamic_cast<icu::RuleBasedCollator*>(collator.get()));
    if (!collator_) {
        throw std::runtime_error("collation rules are unavailable");
    }
    collator.release();
    collator_->setStrength(icu::Collator::PRIMARY);
    elements_.reset(collator_->createCollationElementIterator(icu::UnicodeString()));
    // usearch breaks characters by the rules of the collator's locale.
    const icu::Locale valid = collator_->getLocale(ULOC_VALID_LOCALE, status);
    characters_.reset(icu::BreakIterator::createCharacterInstance(valid, status));
    check(status, "grapheme break rules are unavailable");
}

CollationSearch::~CollationSearch() = default;

CollationSearch::Text CollationSearch::text(std::string_view utf8)
{
    const icu::UnicodeString units = utf16(utf8);
    Text text;
    text.length_ = units.length();

    UErrorCode status = U_ZERO_ERROR;
    elements_->setText(units, status);
    check(status, "collation failed");
    for (;;) {
        const int32_t low = elements_->getOffset();
        const int32_t element = elements_->next(status);
        const int32_t high = elements_->getOffset();
        check(status, "collation failed");
        if (element == icu::CollationElementIterator::NULLORDER) {
            text.spans_.push_back({low, high});
            break;
        }
        if (const std::uint16_t primary = primaryWeight(element); primary != 0) {
            text.primaries_.push_back(primary);
            text.spans_.push_back({low, high});
        }
    }

    text.boundaries_.assign(static_cast<std::size_t>(text.length_) + 1, 0);
    characters_->setText(units);
    for (int32_t at = characters_->first(); at != icu::BreakIterator::DONE; at = characters_->next()) {
        text.boundaries_[static_cast<std::size_t>(at)] |= graphemeBoundary;
    }
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    check(status, "normalization data is unavailable");
    const char16_t* buffer = units.getBuffer();
    for (int32_t at = 1; at < text.length_; ++at) {
        UChar32 after = 0;
        UChar32 before = 0;
        int32_t forward = at;
        int32_t backward = at;
        U16_NEXT(buffer, forward, text.length_, after);
        U16_PREV(buffer, 0, backward, before);
        if (nfd->hasBoundaryBefore(after) || nfd->hasBoundaryAfter(before)) {
            text.boundaries_[static_cast<std::size_t>(at)] |= normalizationBoundary;
        }
    }
    return text;
}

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
    check(status, "collation failed");
    return word;
}

bool CollationSearch::contains(const Text& text, const Word& word)
{
    const auto& pattern = word.primaries_;
    // usearch finds a word made only of ignorable characters at the start of any non-empty text.
    if (pattern.empty()) {
        return !text.empty();
    }
    const auto& primaries = text.primaries_;
    if (primaries.size() < pattern.size()) {
        return false;
    }
    const auto last = primaries.end() - static_cast<std::ptrdiff_t>(pattern.size());
    for (auto at = primaries.begin(); (at = std::find(at, last + 1, pattern.front())) <= last; ++at) {
        if (std::equal(pattern.begin() + 1, pattern.end(), at + 1) &&
            text.accepts(static_cast<std::size_t>(at - primaries.begin()), pattern.size())) {
            return true;
        }
    }
    return false;
}

bool CollationSearch::Text::isGraphemeBoundary(std::int32_t at) const
{
    return (boundaries_[static_cast<std::size_t>(at)] & graphemeBoundary) != 0;
}

std::int32_t CollationSearch::Text::nextGraphemeBoundaryAfter(std::int32_t at) const
{
    for (std::int32_t next = at + 1; next <= length_; ++next) {
        if (isGraphemeBoundary(next)) {
            return next;
        }
    }
    return -1;
}

// The boundary rules of usearch for a run of matching collation elements: the match must start and end
// on grapheme-cluster boundaries (stretched over trailing combining marks) and must not split an
// expansion, such as one "s" of the two that "ß" expands to.
bool CollationSearch::Text::accepts(std::size_t first, std::size_t count) const
{
    const Span& start = spans_[first];
    const Span& last = spans_[first + count - 1];
    const Span& next = spans_[first + count];
    const bool nextIsEnd = first + count == primaries_.size();

    const int32_t matchStart = start.low;
    const int32_t minLimit = last.low;
    const int32_t maxLimit = next.low;
    if (!nextIsEnd && next.low == next.high) {
        return false;
    }
    if (!isGraphemeBoundary(matchStart) || matchStart == start.high) {
        return false;
    }
    const bool allowMidCluster =
        length_ > maxLimit && maxLimit >= last.high && next.high > maxLimit &&
        (boundaries_[static_cast<std::size_t>(maxLimit)] & normalizationBoundary) != 0;
    int32_t matchLimit = maxLimit;
    if (minLimit < maxLimit) {
        if (minLimit == last.high && isGraphemeBoundary(minLimit)) {
            matchLimit = minLimit;
        } else if (const int32_t after = nextGraphemeBoundaryAfter(minLimit);
                   after >= last.high && (!allowMidCluster || after < maxLimit)) {
            matchLimit = after;
        }
    }
    return allowMidCluster || (matchLimit <= maxLimit && isGraphemeBoundary(matchLimit));
}
