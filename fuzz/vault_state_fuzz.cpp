// The reply of "vault_state": any text decodes to a state or fails with Json::DecodingError.
#include "fuzz_input.h"
#include "records/json_fields.h"
#include "records/vault_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        VaultState::fromJson(inputText(data, size));
    } catch (const Json::DecodingError&) {
    }
    return 0;
}
