/*
 * Makes each user and session on the first call in a function-local static, so asking for a
 * session first makes its user, and every later call returns the same object.
 */
#include "test_users.h"

namespace TestUsers {

const TestUser& alice()
{
    static const TestUser user = makeTestUser("alice-id", "alice's master password");
    return user;
}

const VaultCrypto::Session& aliceSession()
{
    static const VaultCrypto::Session session(alice().id, alice().keys, alice().password);
    return session;
}

const TestUser& bob()
{
    static const TestUser user = makeTestUser("bob-id", "bob's master password", {.keyVersion = 2});
    return user;
}

const VaultCrypto::Session& bobSession()
{
    static const VaultCrypto::Session session(bob().id, bob().keys, bob().password);
    return session;
}

} // namespace TestUsers
