// VaultModel: construction, published state, start-up, sign-out and the mapping of failures to issues.
#include "vault_model.h"

#include "backend/backend_error.h"
#include "backend/background_task.h"
#include "crypto/errors.h"
#include "issue_keys.h"

#include <qcoro/qcorofuture.h>

VaultModel::VaultModel(Ports ports, QObject* parent)
    : QObject(parent)
    , backend_(std::move(ports.backend))
    , browser_(std::move(ports.browser))
    , clipboard_(std::move(ports.clipboard))
    , clock_(std::move(ports.clock))
    , selfCheck_(std::move(ports.selfCheck))
{
    // The browser has both a QObject parent and a unique_ptr. The member is destroyed before the
    // QObject base and then leaves the parent's child list, so it is deleted once.
    browser_->setParent(this);
}

VaultModel::~VaultModel()
{
    cancelDecryption();
}

QCoro::Task<> VaultModel::start()
{
    // The check is copied into the lambda, so the background work does not reach into this object.
    Background<bool> selfCheck = inBackground([check = selfCheck_] { return check(); });
    const Outcome<bool> verified = co_await selfCheck;
    // Index 0 is the outcome without a bool. It is tested first because std::get<bool> would throw
    // on it; a check that failed to finish thus counts like one that returned false.
    if (verified->index() == 0 || !std::get<bool>(*verified)) {
        setPhase(Phase::unavailable);
        setIssue(IssueKey::crypto);
        co_return;
    }
    if (!backend_) {
        setPhase(Phase::unavailable);
        setIssue(IssueKey::configuration);
        co_return;
    }
    try {
        const bool restored = co_await backend_->restore();
        // A restored session proves only the sign-in, so the vault starts locked and still needs
        // its password.
        setPhase(restored ? Phase::locked : Phase::signedOut);
    } catch (...) {
        setPhase(Phase::unavailable);
        setIssue(IssueKey::keychain);
    }
}

QCoro::Task<> VaultModel::signOut()
{
    if (!backend_ || busy_) {
        co_return;
    }
    // Nothing suspends between the busy_ test and this line, so two operations on the main thread
    // cannot both pass. The destructor clears the flag on every exit.
    const BusyScope busy(*this);
    // Locking comes before the request, so the vault is closed even when the sign-out fails.
    lock();
    setIssue({});
    try {
        co_await backend_->signOut();
        setPhase(Phase::signedOut);
    } catch (...) {
        handle(std::current_exception(), IssueKey::signOut);
    }
}

// Rethrows the stored exception to sort it by type; whatever no case claims ends at the last line
// with the caller's fallback key.
void VaultModel::handle(std::exception_ptr failure, const QString& fallback)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BackendError& error) {
        switch (error.which()) {
        case BackendError::Case::signedOut:
            // Whatever ended in it, a rejected session leaves nothing open behind the sign-in screen.
            lock();
            // Set after lock() so that signedOut is the phase that remains.
            setPhase(Phase::signedOut);
            setIssue(IssueKey::session);
            return;
        case BackendError::Case::denied:
            setIssue(IssueKey::access);
            return;
        case BackendError::Case::keychain:
            setIssue(IssueKey::keychain);
            return;
        case BackendError::Case::http:
            // With the fallback error.signOut, status 403 gives error.access and status 500 gives
            // error.signOut.
            setIssue(error.status() == 403 ? IssueKey::access : fallback);
            return;
        case BackendError::Case::configuration:
        case BackendError::Case::invalidResponse:
            setIssue(fallback);
            return;
        }
    } catch (const VaultCrypto::InvalidCiphertext&) {
        setIssue(IssueKey::unlock);
        return;
    } catch (...) {
    }
    setIssue(fallback);
}

void VaultModel::setPhase(Phase phase)
{
    // The cached key record and sign-in state belong to the member who signed out, and are gone
    // before phaseChanged reaches a listener.
    if (phase == Phase::signedOut) {
        lastKeyRecord_.reset();
        signInState_.reset();
    }
    phase_ = phase;
    emit phaseChanged();
}

void VaultModel::setContents(std::optional<VaultContents> contents, std::optional<VaultStateTag> tag)
{
    contents_ = std::move(contents);
    // This tests the contents just assigned, so the assignment above must come first; clearing the
    // contents also discards a tag passed along with them.
    stateTag_ = contents_ ? std::move(tag) : std::nullopt;
    emit contentsChanged();
}

void VaultModel::setBusy(bool busy)
{
    busy_ = busy;
    emit busyChanged();
}

void VaultModel::setIssue(const QString& issue)
{
    issue_ = issue;
    emit issueChanged();
}

void VaultModel::setCopied(bool copied)
{
    copied_ = copied;
    emit copiedChanged();
}
