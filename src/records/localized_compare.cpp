#include "localized_compare.h"

#include <stdexcept>
#include <unicode/coll.h>

namespace {

std::unique_ptr<icu::Collator> numericCollator(const icu::Locale& locale,
                                               icu::Collator::ECollationStrength strength)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        collator->setStrength(strength);
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    if (U_FAILURE(status)) {
        throw std::runtime_error("collation rules are unavailable");
    }
    return collator;
}

int compareWith(const icu::Collator& collator, std::string_view a, std::string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collator.compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                             icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return U_SUCCESS(status) ? static_cast<int>(result) : 0;
}

// ICU sort keys hold no zero byte before their terminating one, so a key followed by a zero ends before
// any longer key with the same beginning, as the collator orders them.
void appendSortKey(const icu::Collator& collator, const icu::UnicodeString& text, std::string& key)
{
    const std::size_t start = key.size();
    key.resize(start + 4 * static_cast<std::size_t>(text.length()) + 16);
    const auto room = [&] { return static_cast<int32_t>(key.size() - start); };
    const auto write = [&] {
        return collator.getSortKey(text, reinterpret_cast<uint8_t*>(key.data() + start), room());
    };
    int32_t length = write();
    if (length > room()) {
        key.resize(start + static_cast<std::size_t>(length));
        length = write();
    }
    // The length includes the terminating zero, which stays as the separator.
    key.resize(start + static_cast<std::size_t>(length));
}

} // namespace

// Case and width are tertiary differences, so the secondary strength ignores them and keeps diacritics.
LocalizedCompare::LocalizedCompare(const icu::Locale& locale)
    : loose_(numericCollator(locale, icu::Collator::SECONDARY))
    , exact_(numericCollator(locale, icu::Collator::IDENTICAL))
{
}

LocalizedCompare::~LocalizedCompare() = default;
LocalizedCompare::LocalizedCompare(LocalizedCompare&&) noexcept = default;
LocalizedCompare& LocalizedCompare::operator=(LocalizedCompare&&) noexcept = default;

int LocalizedCompare::compare(std::string_view a, std::string_view b) const
{
    if (const int loose = compareWith(*loose_, a, b); loose != 0) {
        return loose;
    }
    if (const int exact = compareWith(*exact_, a, b); exact != 0) {
        return exact;
    }
    // Canonically equivalent spellings still differ in their code points.
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

std::string LocalizedCompare::sortKey(std::string_view text) const
{
    const icu::UnicodeString units =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string key;
    appendSortKey(*loose_, units, key);
    appendSortKey(*exact_, units, key);
    key += text;
    return key;
}
