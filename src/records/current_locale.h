#pragma once

#include <unicode/locid.h>

// The locale whose rules sort and search the texts users see: the collation locale of the environment
// (LC_ALL, then LC_COLLATE, then LANG, as the C library resolves them), not ICU's default locale, which
// follows the messages locale. A "C" or "POSIX" setting chooses no language at all; the language-neutral
// root rules stand in for it (ICU's en_US_POSIX would order by code point and tell case apart).
icu::Locale currentLocale();
