#pragma once

#include "sqlite.h"

#include <stdexcept>
#include <string_view>

namespace DevServer {

struct ImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Adds the users, categories and items of an import document (format in the README) to the data. Run
// it inside a transaction (Storage::write) to keep it all or nothing. Throws ImportError naming the first
// problem: malformed JSON, a missing or mistyped member, an id that is not a UUID, a duplicate id or a
// reference to an unknown user or category.
void importVault(Database& database, std::string_view document);

} // namespace DevServer
