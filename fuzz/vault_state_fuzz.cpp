// The reply of "vault_state": any text decodes to a state or fails with Json::DecodingError, and the key
// record found ahead of the decoding is never other than the one decoded.
#include "fuzz_input.h"
#include "records/json_fields.h"
#include "records/key_record_peek.h"
#include "records/vault_state.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = inputText(data, size);
    const std::optional<VaultKeyRecord> hint = peekKeyRecord(text);
    try {
        const VaultState state = VaultState::fromJson(text);
        if (hint && (!state.me || *hint != VaultKeyRecord{state.userId, *state.me})) {
            std::abort();
        }
    } catch (const Json::DecodingError&) {
    }
    return 0;
}
