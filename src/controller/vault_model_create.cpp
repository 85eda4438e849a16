// VaultModel: creating items and categories.
#include "backend/backend_error.h"
#include "backend/background_task.h"
#include "crypto/content_wipe.h"
#include "crypto/errors.h"
#include "issue_keys.h"
#include "records/vault_state.h"
#include "vault_model.h"

#include <QScopeGuard>
#include <algorithm>
#include <qcoro/qcorofuture.h>

namespace {

// The user may file new items under this category of the fresh state.
bool writable(const VaultState& state, const std::string& categoryId)
{
    return std::any_of(state.categories.begin(), state.categories.end(), [&](const VaultState::Category& c) {
        // A category without a level counts as not writable, and so does level 1; level 2 and
        // above pass.
        return c.id == categoryId && c.level && *c.level >= 2;
    });
}

// A copy of the new item's content for the encryption, overwritten with zeros when the last holder lets go.
std::shared_ptr<const VaultEntry::Content> wipedOnRelease(const VaultEntry::Content& content)
{
    // The deleter takes a pointer to the non-const object, so it can overwrite the text even
    // though every holder sees it as const.
    return std::shared_ptr<const VaultEntry::Content>(new VaultEntry::Content(content),
                                                      [](VaultEntry::Content* owned) {
                                                          VaultCrypto::wipe(*owned);
                                                          delete owned;
                                                      });
}

} // namespace

// Gives the new item's id, or nothing when the item was not created. The vault state is read
// afresh first, so the right to create and the recipients come from the backend's present state
// and not from the contents on display.
QCoro::Task<std::optional<std::string>> VaultModel::create(Draft draft)
{
    std::optional<VaultEntry::Content> content;
    // Runs on every way out, early returns and exceptions included. It captures by reference, so
    // content is wiped too once it has been filled further down.
    const auto wipePassword = qScopeGuard([&] {
        VaultCrypto::wipe(draft.password);
        if (content) {
            VaultCrypto::wipe(*content);
        }
    });
    if (phase_ != Phase::unlocked || !backend_ || !session_ || !visible_ || busy_) {
        co_return std::nullopt;
    }
    // A copy, because lock() resets session_ and can run while this coroutine is suspended.
    const VaultCrypto::Session session = *session_;
    content = draft.content();
    if (!content) {
        setIssue(IssueKey::invalidItem);
        co_return std::nullopt;
    }
    const BusyScope busy(*this);
    setIssue({});
    // lock() and close() raise generation_, so a different value after a suspension means that the
    // vault was locked or closed meanwhile and the result must be dropped.
    const std::int64_t generation = generation_;
    std::optional<std::string> created;
    try {
        const VaultState state = co_await backend_->loadVault();
        if (generation_ != generation) {
            co_return std::nullopt;
        }
        // Checked before encrypting: the session's keys must still be the ones the state names for
        // this user, since the item is made with them.
        if (!matchesSession(state)) {
            lockForMismatch(state);
            co_return std::nullopt;
        }
        // Without a category canCreate is enough; with one, the user must also have write level in
        // it.
        if (!state.canCreate || (draft.categoryID && !writable(state, *draft.categoryID))) {
            setIssue(IssueKey::createForbidden);
            co_return std::nullopt;
        }
        std::vector<VaultRecipient> recipients;
        if (draft.categoryID) {
            recipients = co_await backend_->categoryRecipients(*draft.categoryID);
            if (generation_ != generation) {
                co_return std::nullopt;
            }
        } else {
            // An item outside any category has the user as its only recipient.
            recipients = {{session.userID(), session.keys().keyVersion, session.keys().publicKey}};
        }
        Background<NewVaultItem> encryption = inBackground(
            [session, content = wipedOnRelease(*content), recipients, pins = state.encryptedPins] {
                return session.newItem(*content, recipients, pins);
            });
        const NewVaultItem item = take(co_await encryption);
        co_await backend_->createItem(item, draft.categoryID);
        created = item.id;
    } catch (...) {
        // After a lock or close the failure is dropped, so it sets no issue on a vault that has
        // moved on.
        if (generation_ == generation) {
            handleSaveFailure(std::current_exception(), true);
        }
        co_return std::nullopt;
    }
    activity();
    co_await reloadAfterWrite(session, generation);
    co_return created;
}

QCoro::Task<std::optional<std::string>> VaultModel::createCategory(QString typedName)
{
    // An unusable name ends the call without setting an issue, just as a locked or busy vault
    // does.
    const std::optional<std::string> name = validCategoryName(typedName.toStdString());
    if (!name || phase_ != Phase::unlocked || !backend_ || !session_ || !visible_ || busy_) {
        co_return std::nullopt;
    }
    const VaultCrypto::Session session = *session_;
    const BusyScope busy(*this);
    setIssue({});
    const std::int64_t generation = generation_;
    std::string id;
    try {
        const VaultState state = co_await backend_->loadVault();
        if (generation_ != generation) {
            co_return std::nullopt;
        }
        if (!matchesSession(state)) {
            lockForMismatch(state);
            co_return std::nullopt;
        }
        if (!state.canCreate) {
            setIssue(IssueKey::createForbidden);
            co_return std::nullopt;
        }
        const NewVaultCategory category = session.newCategory(*name);
        co_await backend_->createCategory(category);
        id = category.id;
    } catch (...) {
        if (generation_ == generation) {
            handleSaveFailure(std::current_exception(), false);
        }
        co_return std::nullopt;
    }
    // The category exists by now, but after a lock or close its id is withheld and the reload
    // skipped.
    if (generation_ != generation) {
        co_return std::nullopt;
    }
    activity();
    co_await reloadAfterWrite(session, generation);
    // Compared once more because the reload suspends too; create, in contrast, returns its id in
    // any case.
    co_return generation_ == generation ? std::optional(id) : std::nullopt;
}

QCoro::Task<> VaultModel::reloadAfterWrite(VaultCrypto::Session session, std::int64_t generation)
{
    try {
        // No tag is passed, so the reply brings the whole state; with a tag, as in refresh, it may
        // come without one.
        VaultRead read = co_await backend_->readVault(std::nullopt);
        VaultContents contents = co_await decrypt(std::move(*read.state), session);
        if (generation_ == generation) {
            setContents(std::move(contents), std::move(read.tag));
            // A full read counts as a validation, so tick() starts the next refresh only after
            // another whole interval.
            validationDeadline_ = now() + validationInterval;
        }
    } catch (...) {
        // The write itself succeeded; the next refresh shows it.
    }
}

void VaultModel::handleSaveFailure(std::exception_ptr failure, bool item)
{
    // The fallback also tells the user which kind of write failed.
    const QString& fallback = item ? IssueKey::save : IssueKey::saveCategory;
    try {
        std::rethrow_exception(failure);
    } catch (const VaultCrypto::KeyChanged&) {
        // Only items have a message of their own for a changed key; a category gets its fallback.
        setIssue(item ? IssueKey::keyChanged : fallback);
    } catch (const BackendError& error) {
        // These two concern the sign-in and not this one write, so they go to the handler that
        // login, unlock and refresh use.
        if (error.which() == BackendError::Case::signedOut || error.which() == BackendError::Case::denied) {
            handle(failure, fallback);
        } else {
            setIssue(error == BackendError::http(403) ? IssueKey::createForbidden : fallback);
        }
    } catch (...) {
        setIssue(fallback);
    }
}
