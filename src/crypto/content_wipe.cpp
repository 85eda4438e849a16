/*
 * Passes each text by reference to the string overload of wipe, so the caller's own strings are
 * overwritten while the lists keep their elements.
 */
#include "content_wipe.h"

#include "secret_bytes.h"

namespace VaultCrypto {

void wipe(EntryContent& content)
{
    for (std::string* text :
         {&content.title, &content.url, &content.username, &content.password, &content.notes}) {
        wipe(*text);
    }
    for (std::string& tag : content.tags) {
        wipe(tag);
    }
    for (EntryContent::Field& field : content.fields) {
        wipe(field.name);
        wipe(field.value);
    }
}

} // namespace VaultCrypto
