#pragma once

#include "records/entry_content.h"

namespace VaultCrypto {

// Overwrites every text of an item's content with zeros: its title, address, username, password, notes, tags
// and fields.
void wipe(EntryContent& content);

} // namespace VaultCrypto
