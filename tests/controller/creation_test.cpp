// Creating items and categories: what is refused before anything is encrypted, and how failed writes end.
#include "controller/issue_keys.h"
#include "records/vault_state.h"
#include "vault_model_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using Phase = VaultModel::Phase;

const QString saveItemPath = QStringLiteral("/rest/v1/rpc/vault_save_item");
const QString saveCategoryPath = QStringLiteral("/rest/v1/rpc/vault_save_category");

class Creation : public VaultModelTest {
protected:
    // Searches the contents of the open vault, so the model must be unlocked. An unknown name
    // throws, which keeps a mistyped name from passing as a category that is refused.
    std::string categoryId(const std::string& name) const
    {
        for (const auto& category : model->contents()->categories()) {
            if (category.name == name) {
                return category.id;
            }
        }
        throw std::logic_error("no such category: " + name);
    }

    // The smallest draft these tests use. Without an argument it belongs to no category.
    VaultModel::Draft draft(std::optional<std::string> category = std::nullopt) const
    {
        VaultModel::Draft d;
        d.title = "New item";
        d.password = "pw";
        d.categoryID = std::move(category);
        return d;
    }

    // Reads from the backend and not from the model, so it shows what was stored and not what the
    // panel displays.
    VaultState freshState() { return await(backend->loadVault()); }
};

TEST_F(Creation, UncategorizedItemIsForTheUserAlone)
{
    unlocked();
    const auto id = await(model->create(draft()));
    ASSERT_TRUE(id.has_value());
    const VaultState state = freshState();
    const auto item =
        std::find_if(state.items.begin(), state.items.end(), [&](auto& i) { return i.id == *id; });
    ASSERT_NE(item, state.items.end());
    EXPECT_EQ(item->categoryId, std::nullopt);
    // Six titles were listed before, so the new item shows without a separate refresh.
    EXPECT_EQ(titles().size(), 7u);
    EXPECT_FALSE(model->busy());
}

TEST_F(Creation, InvalidDraftIsRefusedWithoutBecomingBusy)
{
    unlocked();
    int busyChanges = 0;
    // Counting the signal catches a short busy phase that a look at busy() after the call would
    // miss.
    QObject::connect(model.get(), &VaultModel::busyChanged, [&] { ++busyChanges; });
    VaultModel::Draft invalid = draft();
    invalid.url = "ftp://files.norv.example";
    EXPECT_EQ(await(model->create(invalid)), std::nullopt);
    EXPECT_EQ(model->issue(), IssueKey::invalidItem);
    EXPECT_EQ(busyChanges, 0);
}

TEST_F(Creation, CategoriesWithoutWriteAccessAreRefusedBeforeEncrypting)
{
    unlocked();
    // The first category exists but is closed to this user for writing, the second id is unknown.
    // Both end in the same issue.
    for (const std::string& category :
         {categoryId("Finance"), std::string("7d1c2b3a-0000-4000-8000-000000000000")}) {
        // Without this reset the second round could pass on the issue left by the first.
        model->setIssue({});
        EXPECT_EQ(await(model->create(draft(category))), std::nullopt);
        EXPECT_EQ(model->issue(), IssueKey::createForbidden);
    }
    // Seven is the number the backend holds before any write here, one more than the model lists.
    EXPECT_EQ(freshState().items.size(), 7u);
}

TEST_F(Creation, MemberWithoutCreateRightIsRefused)
{
    // The account must be chosen before login, which is when the browser picks it. Bob can sign in
    // and unlock, so the refusals below come from his rights and not from a closed vault.
    browser->account = DevServer::bob;
    await(model->start());
    model->open();
    await(model->login());
    await(model->unlock("bob-demo-password"));
    ASSERT_EQ(model->phase(), Phase::unlocked);
    EXPECT_EQ(await(model->create(draft())), std::nullopt);
    EXPECT_EQ(model->issue(), IssueKey::createForbidden);
    EXPECT_EQ(await(model->createCategory("Mine")), std::nullopt);
    EXPECT_EQ(model->issue(), IssueKey::createForbidden);
}

// One server reply with the issue expected for an item and for a category, since the two writes do
// not always report the same one.
struct WriteFailure {
    const char* name;
    QByteArray fault;
    QString itemIssue;
    QString categoryIssue;
    Phase phase;
};

// Creation is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in testing::Test a second time.
class FailedWrite : public Creation, public testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedWrite, ItemShowsItsIssue)
{
    unlocked();
    // Only the save path fails. Everything before it, such as looking up the recipients, gets its
    // normal answer.
    server.fault(saveItemPath, GetParam().fault);
    EXPECT_EQ(await(model->create(draft(categoryId("Engineering")))), std::nullopt);
    EXPECT_EQ(model->issue(), GetParam().itemIssue);
    EXPECT_EQ(model->phase(), GetParam().phase);
    EXPECT_FALSE(model->busy());
}

TEST_P(FailedWrite, CategoryShowsItsIssue)
{
    unlocked();
    server.fault(saveCategoryPath, GetParam().fault);
    EXPECT_EQ(await(model->createCategory("Research")), std::nullopt);
    EXPECT_EQ(model->issue(), GetParam().categoryIssue);
    EXPECT_EQ(model->phase(), GetParam().phase);
}

// A 403 has its own issue, while 409 and 500 share the general one of each write. Only 401 ends
// the session; after the others the vault stays open.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailedWrite,
    testing::Values(WriteFailure{"Forbidden", R"({"action":"status","status":403})",
                                 IssueKey::createForbidden, IssueKey::createForbidden, Phase::unlocked},
                    WriteFailure{"Conflict", R"({"action":"status","status":409})", IssueKey::save,
                                 IssueKey::saveCategory, Phase::unlocked},
                    WriteFailure{"SessionRejected", R"({"action":"status","status":401})", IssueKey::session,
                                 IssueKey::session, Phase::signedOut},
                    WriteFailure{"ServerError", R"({"action":"status","status":500})", IssueKey::save,
                                 IssueKey::saveCategory, Phase::unlocked}),
    [](const testing::TestParamInfo<WriteFailure>& info) { return info.param.name; });

// A save that finds the session rejected leaves nothing of the open vault behind the sign-in screen: no
// contents, no copied value, and no refresh that starts later.
class SessionRejectedOnSave : public Creation, public testing::WithParamInterface<bool> {};

TEST_P(SessionRejectedOnSave, LocksEverythingFirst)
{
    const bool item = GetParam();
    unlocked();
    // Puts a value on the clipboard so that there is something to clear when the session ends.
    model->copy("gh-Demo-2026!owner", true);
    ASSERT_TRUE(clipboard->content);
    server.fault(item ? saveItemPath : saveCategoryPath, R"({"action":"status","status":401})");
    const std::optional<std::string> created = item ? await(model->create(draft(categoryId("Engineering"))))
                                                    : await(model->createCategory("Research"));
    EXPECT_EQ(created, std::nullopt);
    EXPECT_EQ(model->phase(), Phase::signedOut);
    EXPECT_EQ(model->issue(), IssueKey::session);
    EXPECT_FALSE(model->contents());
    EXPECT_FALSE(clipboard->content);
    EXPECT_FALSE(model->copied());

    // Watches for work that starts after the sign-out. The clock moves past the time of the next
    // validation, so a refresh that was still scheduled would turn the model busy in tick or while
    // settling.
    bool busyAgain = false;
    QObject::connect(model.get(), &VaultModel::busyChanged, [&] { busyAgain = busyAgain || model->busy(); });
    steady.now += VaultModel::validationInterval + std::chrono::seconds(1);
    model->tick();
    settle();
    EXPECT_FALSE(busyAgain);
    EXPECT_FALSE(model->contents());
}

// Bool gives false and true, which the name function turns into Category and Item.
INSTANTIATE_TEST_SUITE_P(Writes, SessionRejectedOnSave, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Item" : "Category");
                         });

TEST_F(Creation, ReplacedRecipientKeyIsRefusedAndThePinsStay)
{
    unlocked();
    const std::string engineering = categoryId("Engineering");
    const std::optional<std::string> pinsBefore = freshState().encryptedPins;

    // The preview names the reader with a key that is not the one pinned for him.
    const QString token = QString::fromStdString(backend->session()->access);
    // The same question the backend asks for the members of a category, so the reply has the form
    // the model expects.
    const QByteArray arguments = QByteArray::fromStdString(
        nlohmann::json{{"p_change", {{"op", "members"}, {"kind", "category"}, {"id", engineering}}}}.dump());
    nlohmann::json preview =
        nlohmann::json::parse(server.rpc("vault_preview", arguments, token).toStdString());
    // The user's own key is well formed, so the refusal comes from the comparison with the pinned
    // key and not from a key that cannot be read.
    const std::string memberKey = freshState().me->publicKey;
    bool replaced = false;
    for (auto& resource : preview["resources"]) {
        for (auto& recipient : resource["recipients"]) {
            // The user's own entry stays as it is; only the other recipients get the wrong key.
            if (recipient["userId"] != freshState().userId) {
                recipient["publicKey"] = memberKey;
                replaced = true;
            }
        }
    }
    // Without another recipient nothing would have been changed and the test would prove nothing.
    ASSERT_TRUE(replaced);
    // The preview is dumped twice: once to become the text of the reply body, then again as part
    // of the fault rule.
    server.fault("/rest/v1/rpc/vault_preview",
                 QByteArray::fromStdString(
                     nlohmann::json{{"action", "status"}, {"status", 200}, {"body", preview.dump()}}.dump()));

    EXPECT_EQ(await(model->create(draft(engineering))), std::nullopt);
    EXPECT_EQ(model->issue(), IssueKey::keyChanged);
    // Unchanged pins and an unchanged item count show that the refusal came before either write.
    EXPECT_EQ(freshState().encryptedPins, pinsBefore);
    EXPECT_EQ(freshState().items.size(), 7u);
}

TEST_F(Creation, FailedReadAfterTheWriteStillReturnsTheItem)
{
    unlocked();
    // The first read before the write passes, the one after it fails.
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"stall","milliseconds":0})");
    // Faults on one path are used up in the order they were added, one for each request.
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"status","status":500})");
    // The write itself succeeded, so the caller gets the id and no issue, even though the list
    // could not be read again.
    const auto id = await(model->create(draft()));
    EXPECT_TRUE(id.has_value());
    EXPECT_TRUE(model->issue().isEmpty());
    EXPECT_EQ(model->phase(), Phase::unlocked);
    EXPECT_EQ(titles().size(), 6u); // the list catches up at the next refresh
}

TEST_F(Creation, LockDuringCreationEndsQuietly)
{
    unlocked();
    // The task starts running when it is called and stops at its first wait, so lock arrives in
    // the middle of the creation.
    QCoro::Task<std::optional<std::string>> creating = model->createCategory("Research");
    model->lock();
    // The result is dropped because the vault was locked meanwhile, and being locked is not
    // reported as a failed save.
    EXPECT_EQ(await(std::move(creating)), std::nullopt);
    EXPECT_TRUE(model->issue().isEmpty());
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->phase(), Phase::locked);
}

} // namespace
