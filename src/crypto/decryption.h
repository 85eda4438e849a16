#pragma once

#include "decrypt_cache.h"
#include "session.h"

#include <cstddef>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <unicode/locid.h>

namespace VaultCrypto {

// One decryption of a vault state with a session, done in steps: each step opens the next items in the
// order of the state, and the contents of what is open so far can be made between steps, so that the first
// entries of a large vault can be shown while the rest still opens. Contents made once every item is open
// are what Session::decrypt gives for the state, and the session keeps what this decryption opened for its
// next one, as Session::decrypt does. One thread at a time.
class Decryption {
public:
    // The state must outlive the decryption. Throws InvalidCiphertext, before opening anything, for a
    // state of another user or key record.
    Decryption(const Session& session, const VaultState& state);

    std::size_t opened() const { return openedItems_; }
    bool complete() const { return categoriesOpened_ && openedItems_ == state_.items.size(); }

    // Opens the categories, on the first call, and up to `count` further items. Spread over the processors
    // like Session::decrypt; throws Cancelled when `stop` is requested (checked before each element).
    void open(std::size_t count, const std::stop_token& stop);

    // The entries of the items open so far, sorted and filed under their categories' names; the items opened
    // so far that gave no entry are counted as unavailable. Once complete, the session keeps what was opened.
    VaultContents contents();

private:
    Session session_;
    const VaultState& state_;
    std::shared_ptr<const DecryptCache::Generation> previous_;
    icu::Locale locale_;
    bool categoriesOpened_ = false;
    DecryptCache::Generation::Categories categories_;
    std::map<std::string, std::string> names_;
    DecryptCache::Generation::Items items_;
    std::size_t openedItems_ = 0;
};

} // namespace VaultCrypto
