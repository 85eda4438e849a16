#include "current_locale.h"

#include <cstring>

icu::Locale currentLocale()
{
    const icu::Locale& locale = icu::Locale::getDefault();
    return std::strcmp(locale.getVariant(), "POSIX") == 0 ? icu::Locale::getRoot() : locale;
}
