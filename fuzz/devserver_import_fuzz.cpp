// An import document for the development backend: it is stored whole, and then readable for every user it
// names, or refused with an ImportError that leaves no record behind.
#include "fuzz_input.h"
#include "storage.h"
#include "vault_import.h"
#include "vault_tables.h"

#include <cstdlib>

namespace {

// Thrown to roll back a successful import, so that every input starts from an empty store.
struct Undo {};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static DevServer::Storage storage(":memory:");
    try {
        storage.write([&](DevServer::Database& database) {
            DevServer::importVault(database, inputText(data, size));
            DevServer::VaultTables tables(database);
            for (const auto& user : tables.users()) {
                tables.visibleCategories(user.id);
                tables.visibleItems(user.id);
            }
            throw Undo();
        });
    } catch (const DevServer::ImportError&) {
        storage.read([](DevServer::Database& database) {
            if (!DevServer::VaultTables(database).users().empty()) {
                std::abort();
            }
        });
    } catch (const Undo&) {
    }
    return 0;
}
