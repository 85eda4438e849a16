// Runs where no Secret Service can be reached (see CMakeLists.txt): every call must fail with
// BackendError::keychain rather than fall back to a file or hang.
#include "await_task.h"
#include "backend/backend_error.h"
#include "backend/session_keychain.h"

#include <gtest/gtest.h>

namespace {

template <typename T> BackendError failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const BackendError& error) {
        return error;
    }
    throw std::logic_error("the keychain call did not fail");
}

TEST(SessionKeychainWithoutService, EveryCallIsAKeychainError)
{
    detail::application();
    SessionKeychain keychain;
    EXPECT_EQ(failureOf(keychain.read()), BackendError::keychain());
    EXPECT_EQ(failureOf(keychain.save("record")), BackendError::keychain());
    EXPECT_EQ(failureOf(keychain.remove()), BackendError::keychain());
}

} // namespace
