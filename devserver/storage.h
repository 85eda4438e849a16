#pragma once

#include "sqlite.h"

#include <cstdint>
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

    // Differs whenever the data may differ: it names this object (random, so never the same in another run
    // or another server), counts the writes through it and the commits other connections made to the file.
    // Read it before the data it should stand for: a write in between then makes it older, never newer.
    std::string revision();

    template <typename Work> decltype(auto) read(Work&& work)
    {
        std::lock_guard lock(mutex_);
        return work(database_);
    }

    template <typename Work> decltype(auto) write(Work&& work)
    {
        std::lock_guard lock(mutex_);
        ++writes_;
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
    const std::string name_;
    std::mutex mutex_;
    Database database_;
    std::uint64_t writes_ = 0;
};

// Deletes every user, category, item and sign-in record.
void clearData(Database& database);

} // namespace DevServer
