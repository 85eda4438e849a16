/*
 * Saves, reads and removes a record through SessionKeychain, awaiting each call. A stored item
 * outlives the fixture, so each test starts by removing what an earlier one left.
 */
#include "await_task.h"
#include "backend/session_keychain.h"

#include <gtest/gtest.h>

namespace {

class SessionKeychainTest : public testing::Test, private WithApplication {
protected:
    void SetUp() override { await(keychain.remove()); }
    SessionKeychain keychain;
};

TEST_F(SessionKeychainTest, NothingStoredReadsAsNothing)
{
    EXPECT_EQ(await(keychain.read()), std::nullopt);
}

TEST_F(SessionKeychainTest, SavedBytesReadBackAndASecondSaveReplacesThem)
{
    // The length is given because the leading zero byte would otherwise end the string: 2 bytes,
    // 14 of JSON and the newline.
    const QByteArray binary("\x00\xff{\"access\":\"a\"}\n", 17);
    await(keychain.save(binary));
    EXPECT_EQ(await(keychain.read()), binary);
    await(keychain.save("second"));
    EXPECT_EQ(await(keychain.read()), QByteArray("second"));
}

TEST_F(SessionKeychainTest, RemoveDeletesTheItemAndRemovingNothingSucceeds)
{
    await(keychain.save("record"));
    await(keychain.remove());
    EXPECT_EQ(await(keychain.read()), std::nullopt);
    EXPECT_NO_THROW(await(keychain.remove()));
}

} // namespace
