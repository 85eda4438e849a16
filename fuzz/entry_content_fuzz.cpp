// The plaintext of an item as another client wrote it: any text decodes or fails with Json::DecodingError,
// and whatever decodes is written back to JSON that decodes to the same content.
#include "fuzz_input.h"
#include "records/entry_content.h"
#include "records/json_fields.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EntryContent content;
    try {
        content = EntryContent::fromJson(inputText(data, size));
    } catch (const Json::DecodingError&) {
        return 0;
    }
    for (const auto& field : content.fields) {
        field.isDescription();
    }
    if (EntryContent::fromJson(content.toJson()) != content) {
        std::abort();
    }
    return 0;
}
