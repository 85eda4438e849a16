#pragma once

#include "crypto/session.h"
#include "support/key_records.h"

// Users made once per test program and shared by its tests: every unlock costs a full key derivation.
namespace TestUsers {

// User "alice-id" at key version 1.
const TestUser& alice();
const VaultCrypto::Session& aliceSession();

// User "bob-id" at key version 2.
const TestUser& bob();
const VaultCrypto::Session& bobSession();

} // namespace TestUsers
