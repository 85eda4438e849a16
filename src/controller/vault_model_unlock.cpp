// VaultModel: unlock, lock, the refresh of an open vault, the panel's visibility and the deadlines.
#include "backend/background_task.h"
#include "crypto/decryption.h"
#include "crypto/errors.h"
#include "freed_memory.h"
#include "issue_keys.h"
#include "records/vault_state.h"
#include "secret_text.h"
#include "vault_model.h"

#include <QTimer>
#include <utility>
#include <qcoro/qcorofuture.h>

namespace {

// Items the first step of an unlock's decryption opens: enough rows for the list's first screen, in a
// fraction of a second.
constexpr std::size_t firstDecryptionStep = 2000;

// Derives the user's keys from the master password off the main thread. A wrong password, or a key record
// that does not open, ends in InvalidCiphertext.
Background<VaultCrypto::Session> derive(std::string userId, VaultState::Keys keys,
                                        std::shared_ptr<const VaultCrypto::SecretBytes> secret)
{
    return inBackground(
        [userId = std::move(userId), keys = std::move(keys), secret = std::move(secret)]() mutable {
            try {
                return VaultCrypto::Session(std::move(userId), keys, secret->text());
            } catch (...) {
                throw VaultCrypto::InvalidCiphertext();
            }
        });
}

} // namespace

QCoro::Task<> VaultModel::unlock(QString password)
{
    if (phase_ != Phase::locked || !backend_ || !visible_ || busy_ || password.isEmpty()) {
        co_return;
    }
    const BusyScope busy(*this);
    setIssue({});
    const std::int64_t generation = generation_;
    const auto current = [this, generation] { return generation_ == generation && visible_; };
    try {
        auto secret = std::make_shared<const VaultCrypto::SecretBytes>(takeSecretUtf8(password));
        // The key derivation starts as soon as a key record is known: the one read last time (it seldom
        // changes), or the one the reply shows before it is decoded. It counts only if the decoded state
        // brings the same record.
        std::optional<VaultKeyRecord> expected;
        std::optional<Background<VaultCrypto::Session>> early;
        const auto deriveEarly = [&expected, &early, &secret](const VaultKeyRecord& keyRecord) {
            if (expected != keyRecord) {
                expected = keyRecord;
                early = derive(keyRecord.userId, keyRecord.keys, secret);
            }
        };
        if (lastKeyRecord_) {
            deriveEarly(*lastKeyRecord_);
        }
        std::optional<SignInState> recent = std::exchange(signInState_, std::nullopt);
        if (recent && now() - recent->readAt >= validationInterval) {
            recent.reset();
        }
        const TimePoint readAt = recent ? recent->readAt : now();
        VaultState state;
        std::optional<VaultStateTag> tag;
        if (recent) {
            state = std::move(recent->state);
            tag = std::move(recent->tag);
            recent.reset();
        } else {
            VaultRead read = co_await backend_->readVault(std::nullopt, deriveEarly);
            state = std::move(*read.state);
            tag = std::move(read.tag);
        }
        if (!current()) {
            co_return;
        }
        rememberKeys(state);
        if (!state.me) {
            setPhase(Phase::setup);
            co_return;
        }
        Background<VaultCrypto::Session> derivation =
            expected == lastKeyRecord_ ? *early : derive(state.userId, *state.me, std::move(secret));
        VaultCrypto::Session session = take(co_await derivation);
        if (!current()) {
            co_return;
        }
        // The list shows the entries opened by each step, which is four times the one before it: in a
        // large vault the first rows show long before the last items open.
        const auto opening = std::make_shared<const VaultState>(std::move(state));
        const auto decryption = std::make_shared<VaultCrypto::Decryption>(session, *opening);
        for (std::size_t step = firstDecryptionStep; !decryption->complete(); step *= 4) {
            // Named, so that no temporary lives across the suspension.
            std::function<VaultContents(std::stop_token)> nextStep = [opening, decryption,
                                                                      step](std::stop_token stop) {
                decryption->open(step, stop);
                return decryption->contents();
            };
            QCoro::Task<VaultContents> stepping = decrypt(std::move(nextStep));
            VaultContents contents = co_await stepping;
            if (!current()) {
                co_return;
            }
            session_ = session;
            setContents(std::move(contents), decryption->complete() ? tag : std::nullopt);
            if (phase_ != Phase::unlocked) {
                setPhase(Phase::unlocked);
                activity();
            }
        }
        validationDeadline_ = readAt + validationInterval;
    } catch (...) {
        if (current()) {
            handle(std::current_exception(), IssueKey::network);
        }
    }
    returnFreedMemory();
}

QCoro::Task<VaultContents> VaultModel::decrypt(VaultState state, VaultCrypto::Session session)
{
    return decrypt([state = std::move(state), session = std::move(session)](std::stop_token stop) {
        return session.decrypt(state, stop);
    });
}

QCoro::Task<VaultContents> VaultModel::decrypt(std::function<VaultContents(std::stop_token)> work)
{
    cancelDecryption();
    std::stop_source stop;
    decryption_ = stop;
    Background<VaultContents> running =
        inBackground([work = std::move(work), token = stop.get_token()] { return work(token); });
    const Outcome<VaultContents> outcome = co_await running;
    if (decryption_ && *decryption_ == stop) {
        decryption_.reset();
    }
    co_return take(outcome);
}

void VaultModel::cancelDecryption()
{
    if (decryption_) {
        decryption_->request_stop();
        decryption_.reset();
    }
}

bool VaultModel::matchesSession(const VaultState& state) const
{
    return session_ && state.userId == session_->userID() && state.me && *state.me == session_->keys();
}

void VaultModel::rememberKeys(const VaultState& state)
{
    lastKeyRecord_.reset();
    if (state.me) {
        lastKeyRecord_ = VaultKeyRecord{state.userId, *state.me};
    }
}

void VaultModel::lockForMismatch(const VaultState& state)
{
    lock();
    rememberKeys(state);
    setPhase(state.me ? Phase::locked : Phase::setup);
}

QCoro::Task<> VaultModel::refresh()
{
    if (!backend_ || !session_ || !visible_ || busy_) {
        co_return;
    }
    const VaultCrypto::Session session = *session_;
    const BusyScope busy(*this);
    const std::int64_t generation = generation_;
    const auto current = [this, generation] { return generation_ == generation && visible_; };
    try {
        VaultRead read = co_await backend_->readVault(stateTag_);
        if (current()) {
            if (!read.state) {
                // Still the state the contents came from: nothing to decode or decrypt.
                validationDeadline_ = now() + validationInterval;
            } else if (!matchesSession(*read.state)) {
                lockForMismatch(*read.state);
            } else {
                VaultContents contents = co_await decrypt(std::move(*read.state), session);
                if (current()) {
                    setContents(std::move(contents), std::move(read.tag));
                    validationDeadline_ = now() + validationInterval;
                }
            }
        }
    } catch (...) {
        if (current()) {
            lock();
            handle(std::current_exception(), IssueKey::network);
        }
    }
    returnFreedMemory();
    if (generation_ != generation && visible_ && session_) {
        // Locked or reopened meanwhile: the result was dropped, so read again.
        QTimer::singleShot(0, this, [this] { refresh(); });
    }
}

void VaultModel::lock()
{
    ++generation_;
    cancelDecryption();
    session_.reset();
    setContents(std::nullopt);
    idleDeadline_.reset();
    validationDeadline_.reset();
    clearClipboard();
    forgetSelection();
    if (phase_ == Phase::unlocked) {
        setPhase(Phase::locked);
    }
}

void VaultModel::close()
{
    visible_ = false;
    ++generation_;
    cancelDecryption();
    setContents(std::nullopt);
    setCopied(false);
    forgetSelection();
}

void VaultModel::open()
{
    visible_ = true;
    tick();
    if (session_) {
        activity();
        QTimer::singleShot(0, this, [this] { refresh(); });
    }
}

void VaultModel::activity()
{
    if (session_) {
        idleDeadline_ = now() + idleInterval;
    }
}

void VaultModel::tick()
{
    const TimePoint time = now();
    if (signInState_ && time - signInState_->readAt >= validationInterval) {
        signInState_.reset();
    }
    if (clipboardDeadline_ && time >= *clipboardDeadline_) {
        clearClipboard();
    }
    if (idleDeadline_ && time >= *idleDeadline_) {
        lock();
    }
    if (!visible_ || !session_ || busy_) {
        return;
    }
    if (validationDeadline_ && time >= *validationDeadline_) {
        QTimer::singleShot(0, this, [this] { refresh(); });
    }
}
