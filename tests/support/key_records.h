#pragma once

#include "crypto/p256.h"
#include "crypto/symmetric_key.h"
#include "records/vault_state.h"

#include <nlohmann/json.hpp>
#include <string>

// Key records made with the project's own primitives, for tests that need a user who can unlock.
struct TestUser {
    std::string id;
    std::string password;
    VaultState::Keys keys;
    VaultCrypto::PrivateKey privateKey;
};

struct KeyRecordOptions {
    std::int64_t iterations = 600000;
    std::int64_t keyVersion = 1;
    // Seal the private key as SEC1 ECPrivateKey instead of PKCS#8.
    bool sec1 = false;
};

TestUser makeTestUser(std::string id, std::string password, const KeyRecordOptions& options = {});

// The SEC1 ECPrivateKey encoding of a key (the library writes PKCS#8).
VaultCrypto::Bytes sec1Der(const VaultCrypto::PrivateKey& key);

// A key record with every member filled but nothing that unlocks; for decoding and equality tests.
VaultState::Keys sampleKeys();

// The key record as the backend and the other clients write it.
nlohmann::ordered_json keysJson(const VaultState::Keys& keys);
