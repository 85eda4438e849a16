#pragma once

#include "sqlite.h"

#include <mutex>
#include <string>
#include <type_traits>

namespace DevServer {

// The data file and the lock that serializes every use of it. Reads and writes run as one unit each;
// a write is one transaction, rolled back when the work throws.
class Storage {
public:
    // Opens (or creates) the file and its tables.
    explicit Storage(const std::string& path);

    template <typename Work> decltype(auto) read(Work&& work)
    {
        std::lock_guard lock(mutex_);
        return work(database_);
    }

    template <typename Work> decltype(auto) write(Work&& work)
    {
        std::lock_guard lock(mutex_);
        Transaction transaction(database_);
        if constexpr (std::is_void_v<decltype(work(database_))>) {
            work(database_);
            transaction.commit();
        } else {
            decltype(auto) result = work(database_);
            transaction.commit();
            return result;
        }
    }

private:
    std::mutex mutex_;
    Database database_;
};

// Deletes every user, category, item and sign-in record.
void clearData(Database& database);

} // namespace DevServer
