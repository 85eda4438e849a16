// The reply of "vault_preview" with the recipients of a new item: it decodes or fails with
// Json::DecodingError, and each recipient's public key then fingerprints and parses, or fails with the
// errors that item encryption reports.
#include "backend/preview_plan.h"
#include "crypto/errors.h"
#include "crypto/p256.h"
#include "crypto/primitives.h"
#include "fuzz_input.h"
#include "records/json_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PreviewPlan plan;
    try {
        plan = PreviewPlan::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const Json::DecodingError&) {
        return 0;
    }
    for (const auto& resource : plan.resources) {
        for (const auto& recipient : resource.recipients) {
            try {
                VaultCrypto::fingerprint(recipient.publicKey);
                VaultCrypto::PublicKey::fromBase64(recipient.publicKey);
            } catch (const VaultCrypto::InvalidCiphertext&) {
            } catch (const VaultCrypto::KeyParseError&) {
            }
        }
    }
    return 0;
}
