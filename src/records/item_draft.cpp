/*
 * Turns the typed form into an item's content, or into nothing when any check fails. Title and
 * address are normalized first and measured afterwards, while username, password and notes are
 * measured and kept exactly as typed. Category names have a separate check that counts UTF-16
 * units instead of graphemes.
 */
#include "item_draft.h"

#include "unicode_text.h"

#include <stdexcept>
#include <unicode/regex.h>

namespace {

constexpr std::size_t maximumTitle = 200;
constexpr std::size_t maximumUrl = 2000;
constexpr std::size_t maximumUsername = 500;
constexpr std::size_t maximumPassword = 1000;
constexpr std::size_t maximumNotes = 10000;
constexpr std::size_t maximumCategoryName = 100;

// ICU regular-expression search, case-insensitive; the patterns carry their own anchors.
bool containsPattern(std::string_view text, const char* pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, status);
    // The matcher refers to this string without copying it, so it must be a named variable that
    // outlives the search.
    const auto subject =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    matcher.reset(subject);
    const bool found = matcher.find(status);
    // ICU calls do nothing once `status` holds an error, so this one check covers both compiling
    // the pattern and searching.
    if (U_FAILURE(status)) {
        throw std::runtime_error("regular expression failed");
    }
    return found;
}

std::string normalizedUrl(std::string_view typed)
{
    const std::string_view url = UnicodeText::trimWhiteSpace(typed);
    if (url.empty() || containsPattern(url, "^[a-z][a-z0-9+.-]*://")) {
        return std::string(url);
    }
    // Leading slashes give way to the scheme, so "//host" ends up with just "host" after it. Input
    // of slashes alone leaves nothing after the scheme, which content() refuses.
    const std::size_t hostStart = url.find_first_not_of('/');
    return "https://" +
           std::string(hostStart == std::string_view::npos ? std::string_view() : url.substr(hostStart));
}

bool fits(std::string_view text, std::size_t maximum)
{
    return UnicodeText::graphemeCount(text) <= maximum;
}

} // namespace

std::optional<VaultEntry::Content> ItemDraft::content() const
{
    const std::string_view trimmedTitle = UnicodeText::trimWhiteSpace(title);
    const std::string address = normalizedUrl(url);
    // The address is optional: only a non-empty one has to match the pattern.
    if (trimmedTitle.empty() || !fits(trimmedTitle, maximumTitle) || !fits(address, maximumUrl) ||
        (!address.empty() && !containsPattern(address, "^https?://\\S+$")) ||
        !fits(username, maximumUsername) || !fits(password, maximumPassword) || !fits(notes, maximumNotes)) {
        return std::nullopt;
    }
    return VaultEntry::Content{.title = std::string(trimmedTitle),
                               .url = address,
                               .username = username,
                               .password = password,
                               .notes = notes,
                               .tags = {},
                               .fields = {}};
}

std::optional<std::string> validCategoryName(std::string_view typed)
{
    const std::string_view name = UnicodeText::trimWhiteSpace(typed);
    if (name.empty() || UnicodeText::utf16Length(name) > maximumCategoryName) {
        return std::nullopt;
    }
    return std::string(name);
}
