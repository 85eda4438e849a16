// What the controller puts on the clipboard and when it takes it off again.
#include "controller/issue_keys.h"
#include "vault_model_fixture.h"

namespace {

using namespace std::chrono_literals;

class ClipboardUse : public VaultModelTest {
protected:
    // Each test starts from an open vault with the panel shown.
    void SetUp() override { unlocked(); }
};

TEST_F(ClipboardUse, ValueCopiedElsewhereMeanwhileSurvives)
{
    model->copy("gh-Demo-2026!owner", true);
    // The deadline of the first copy is still running, but when it passes only the model's own
    // value may be removed. The copied flag ends all the same.
    clipboard->copiedElsewhere("someone else's text");
    steady.now += VaultModel::clipboardInterval;
    model->tick();
    ASSERT_TRUE(clipboard->content.has_value());
    EXPECT_EQ(clipboard->content->value, "someone else's text");
    EXPECT_FALSE(model->copied());
}

TEST_F(ClipboardUse, LockClearsAtOnce)
{
    model->copy("gh-Demo-2026!owner", true);
    // No tick follows, so lock itself has to clear the clipboard.
    model->lock();
    EXPECT_FALSE(clipboard->content.has_value());
    EXPECT_FALSE(model->copied());
}

// Text selected in the panel (a revealed password among it) leaves the primary selection when the vault
// locks, when the idle deadline locks it, and when the panel hides.
TEST_F(ClipboardUse, LockAndHidingGiveUpTheSelection)
{
    // Three ways to end the use of the panel. Moving the clock does nothing by itself; the idle
    // lock happens in tick.
    const std::vector<std::pair<const char*, std::function<void()>>> endings{
        {"lock", [&] { model->lock(); }},
        {"idle", [&] {
             steady.now += VaultModel::idleInterval;
             model->tick();
         }},
        {"hide", [&] { model->close(); }},
    };
    for (const auto& [name, end] : endings) {
        // The previous ending may have locked the vault, so it is opened again first. On the first
        // round this is skipped.
        if (model->phase() != VaultModel::Phase::unlocked || !model->contents()) {
            model->open();
            await(model->unlock(alicePassword));
        }
        clipboard->selection = QStringLiteral("gh-Demo-2026!owner");
        end();
        EXPECT_FALSE(clipboard->selection) << name;
    }
}

TEST_F(ClipboardUse, SecondCopyRestartsTheInterval)
{
    // With the first copy at 0 s and the second at 20 s, the value is still there at 49 s, past
    // the first deadline at 30 s, and gone at 50 s.
    model->copy("first", false);
    steady.now += 20s;
    model->copy("second", false);
    EXPECT_FALSE(clipboard->content->secret);
    steady.now += 29s;
    model->tick();
    EXPECT_EQ(clipboard->content->value, "second");
    steady.now += 1s;
    model->tick();
    EXPECT_FALSE(clipboard->content.has_value());
}

TEST_F(ClipboardUse, ClosingThePanelKeepsTheDeadline)
{
    model->copy("value", true);
    // Closing drops the copied notice at once, while the value stays on the clipboard until its
    // deadline.
    model->close();
    EXPECT_FALSE(model->copied());
    steady.now += VaultModel::clipboardInterval;
    model->tick();
    EXPECT_FALSE(clipboard->content.has_value());
}

TEST_F(ClipboardUse, CopiesThatCannotHappenDoNothing)
{
    // Three refusals: an empty value, a hidden panel and a locked vault. The panel is opened again
    // before the lock, so that the lock alone explains the last one.
    model->copy("", true);
    EXPECT_FALSE(clipboard->content.has_value());
    model->close();
    model->copy("value", true);
    EXPECT_FALSE(clipboard->content.has_value());
    model->open();
    model->lock();
    model->copy("value", true);
    EXPECT_FALSE(clipboard->content.has_value());
    EXPECT_FALSE(model->copied());
}

TEST_F(ClipboardUse, RefusedValueIsAnIssueAndStartsNoDeadline)
{
    // The clipboard does not take the value, so there is nothing to count down for or to show as
    // copied.
    clipboard->refuses = true;
    model->copy("value", true);
    EXPECT_EQ(model->issue(), IssueKey::clipboard);
    EXPECT_FALSE(model->copied());
}

} // namespace
