#pragma once

#include <unicode/locid.h>

// The locale whose rules search and sort the texts users see: ICU's default locale, which follows the
// environment. A "C" or "POSIX" environment makes that en_US_POSIX, whose collation orders by code point
// and tells case apart; since such an environment chooses no language at all, the language-neutral root
// rules stand in for it.
icu::Locale currentLocale();
