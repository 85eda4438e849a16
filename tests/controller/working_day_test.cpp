// One working day of a member, from the first start to signing out, on the real backend client: over
// plain HTTP to the development backend on this machine, and over HTTPS as to a hosted backend.
#include "backend/trusted_authority.h"
#include "controller/issue_keys.h"
#include "vault_model_fixture.h"

#include <algorithm>

namespace {

using namespace std::chrono_literals;
using Phase = VaultModel::Phase;

// The result points into the contents it was given, so it must not be used after the model
// replaces or drops them; null means no category has that name.
const VaultContents::Category* categoryNamed(const VaultContents& contents, const std::string& name)
{
    const auto& categories = contents.categories();
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const VaultContents::Category& c) { return c.name == name; });
    return found == categories.end() ? nullptr : &*found;
}

enum class Connection { http, https };

// Bases are built in the order listed here, not in the order of the initializer. TrustedAuthority
// has to come first because the constructor calls authority() to make the argument for
// VaultModelTest.
class WorkingDay : private TrustedAuthority,
                   public VaultModelTest,
                   public testing::WithParamInterface<Connection> {
protected:
    WorkingDay()
        : VaultModelTest(GetParam() == Connection::https ? std::optional(authority().issue()) : std::nullopt)
    {
    }
};

TEST_P(WorkingDay, FromFirstStartToSignOut)
{
    // Nothing has run yet, so the phase is still the initial one. With an empty keychain there is
    // no session to resume, and start() ends in signedOut without raising an issue.
    EXPECT_EQ(model->phase(), Phase::starting);
    await(model->start());
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_TRUE(model->issue().isEmpty());

    model->open();
    await(model->login());
    // Signing in does not open the vault: the session is already stored, but the phase stops at
    // locked until the password is given.
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_FALSE(model->busy());
    EXPECT_TRUE(storedSession().has_value());
    EXPECT_FALSE(browser->isWaiting());

    await(model->unlock(alicePassword));
    ASSERT_EQ(model->phase(), Phase::unlocked);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Brand guidelines", "Build server", "GitHub organization",
                                                  "Office Wi-Fi", "Payroll portal", "Social media account"}));
    // The entry that is unavailable is counted here and does not appear among the six titles
    // above.
    EXPECT_EQ(model->contents()->unavailableCount(), 1);

    // A password copied at 10:00:00 leaves the clipboard at 10:00:30.
    model->copy("gh-Demo-2026!owner", true);
    ASSERT_TRUE(clipboard->content.has_value());
    EXPECT_TRUE(clipboard->content->secret);
    EXPECT_TRUE(model->copied());
    // The clock moves only when the test moves it, and the model notices at tick(). The two steps
    // probe both sides of the limit: at 29 s the password stays, at exactly 30 s it goes.
    steady.now += 29s;
    model->tick();
    EXPECT_TRUE(clipboard->content.has_value());
    steady.now += 1s;
    model->tick();
    EXPECT_FALSE(clipboard->content.has_value());
    EXPECT_FALSE(model->copied());
    settle(); // the revalidation that came due at the same time

    const VaultContents::Category* engineering = categoryNamed(*model->contents(), "Engineering");
    ASSERT_NE(engineering, nullptr);
    VaultModel::Draft draft;
    draft.title = "Staging database";
    draft.username = "stage";
    draft.password = "st-Demo-2026";
    draft.url = "db.stage.norv.example";
    draft.categoryID = engineering->id;
    const std::optional<std::string> itemId = await(model->create(draft));
    ASSERT_TRUE(itemId.has_value());
    // The surrounding spaces are dropped from the name, which is why the lookup further down asks
    // for "Research".
    const std::optional<std::string> categoryId = await(model->createCategory("  Research  "));
    ASSERT_TRUE(categoryId.has_value());
    EXPECT_TRUE(model->issue().isEmpty());

    const auto& entries = model->contents()->entries();
    const auto created =
        std::find_if(entries.begin(), entries.end(), [&](const VaultEntry& e) { return e.id == *itemId; });
    ASSERT_NE(created, entries.end());
    EXPECT_EQ(created->content.url, "https://db.stage.norv.example");
    EXPECT_EQ(created->category, "Engineering");
    const VaultContents::Category* research = categoryNamed(*model->contents(), "Research");
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(research->id, *categoryId);

    // Idle for five minutes after the last creation: locked, with nothing of the vault left.
    steady.now += 299s;
    model->tick();
    // At 299 s the limit is one second away. Work started by the tick is finished here and must
    // not count as activity, or the next second would not reach 300 s and lock.
    settle();
    EXPECT_EQ(model->phase(), Phase::unlocked);
    steady.now += 1s;
    model->tick();
    EXPECT_EQ(model->phase(), Phase::locked);
    EXPECT_EQ(model->contents(), std::nullopt);
    // Work still queued when the vault locked gets its chance to run, and must not bring the phase
    // back to unlocked.
    settle();
    EXPECT_EQ(model->phase(), Phase::locked);

    // Signing out works from the locked phase, without the password, and removes the session from
    // both the keychain and the backend client.
    await(model->signOut());
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_TRUE(model->issue().isEmpty());
    EXPECT_EQ(storedSession(), std::nullopt);
    EXPECT_EQ(backend->session(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Over, WorkingDay, testing::Values(Connection::http, Connection::https),
                         [](const auto& info) { return info.param == Connection::https ? "Https" : "Http"; });

} // namespace
