/*
 * Lists an entry's searchable texts and matches words through a collation search built for each
 * call.
 */
#include "vault_entry.h"

#include "current_locale.h"
#include "entry_search.h"

std::vector<std::string_view> VaultEntry::searchTexts() const
{
    // These views point into the entry, so they must not outlive it.
    std::vector<std::string_view> texts = {content.title, content.username, content.url,
                                           category ? std::string_view(*category) : std::string_view()};
    texts.insert(texts.end(), content.tags.begin(), content.tags.end());
    return texts;
}

bool VaultEntry::matches(const std::vector<std::string>& words) const
{
    CollationSearch search(currentLocale());
    return EntrySearch(*this, search).matches(SearchQuery(words, search));
}
