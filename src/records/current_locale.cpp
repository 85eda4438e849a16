#include "current_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// "C" and "POSIX", with or without a codeset ("C.UTF-8"), and an empty setting.
bool choosesNoLanguage(std::string_view name)
{
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    return language.empty() || language == "C" || language == "POSIX";
}

// What the C library chose, once the program has called setlocale; otherwise, or when that choice failed
// (a locale that is not installed leaves "C"), the environment by the same precedence. ICU finds its
// default locale the same way, only for LC_MESSAGES.
std::string collationLocaleName()
{
    if (const char* chosen = std::setlocale(LC_COLLATE, nullptr); chosen && !choosesNoLanguage(chosen)) {
        return chosen;
    }
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            return value;
        }
    }
    return {};
}

} // namespace

icu::Locale currentLocale()
{
    const std::string name = collationLocaleName();
    // createCanonical drops the codeset: "sv_SE.UTF-8" becomes sv_SE.
    return choosesNoLanguage(name) ? icu::Locale::getRoot() : icu::Locale::createCanonical(name.c_str());
}
