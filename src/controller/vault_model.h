#pragma once

#include "backend/backend.h"
#include "browser_login.h"
#include "clipboard.h"
#include "crypto/session.h"
#include "monotonic_clock.h"
#include "records/item_draft.h"
#include "records/key_record_peek.h"
#include "records/vault_contents.h"
#include "records/vault_state.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>

// The one controller of the program: the phase of the vault, sign-in, unlock, lock, the periodic refresh of
// an open vault, the idle lock, creating items and categories, and the clipboard. Lives on the main thread
// for the whole process; the panel binds to its properties and calls its operations.
//
// Operations never fail to their callers. Each first checks its preconditions and returns without effect
// when they do not hold; a failure becomes a localization key in `issue`. `busy` admits one backend
// operation at a time, and `generation`, bumped by every lock and every hiding of the panel, makes results
// that arrive afterwards drop silently.
class VaultModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(std::optional<VaultContents> contents READ contents NOTIFY contentsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString issue READ issue WRITE setIssue NOTIFY issueChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    enum class Phase { starting, signedOut, locked, unlocked, setup, unavailable };
    Q_ENUM(Phase)

    using Draft = ItemDraft;

    static constexpr std::chrono::seconds idleInterval{300};
    static constexpr std::chrono::seconds validationInterval{30};
    static constexpr std::chrono::seconds clipboardInterval{30};

    struct Ports {
        // Absent when the program has no backend configuration.
        std::unique_ptr<Backend> backend;
        std::unique_ptr<BrowserLogin> browser;
        std::unique_ptr<Clipboard> clipboard;
        MonotonicClock clock = bootClock();
        // The start-up check that this client reads what the vault's other clients write.
        std::function<bool()> selfCheck;
    };

    explicit VaultModel(Ports ports, QObject* parent = nullptr);
    ~VaultModel() override;

    Phase phase() const { return phase_; }
    const std::optional<VaultContents>& contents() const { return contents_; }
    bool busy() const { return busy_; }
    // The localization key of the last failure; empty when there is none.
    const QString& issue() const { return issue_; }
    // The panel may dismiss the issue it shows.
    void setIssue(const QString& issue);
    // A value the controller copied may still be on the clipboard.
    bool copied() const { return copied_; }

    BrowserLogin& browser() const { return *browser_; }

    // Self-check, configuration and the stored session decide the first phase.
    QCoro::Task<> start();
    QCoro::Task<> login();
    QCoro::Task<> unlock(QString password);
    QCoro::Task<> signOut();
    // The new item's id, or nothing when it was not created.
    QCoro::Task<std::optional<std::string>> create(Draft draft);
    QCoro::Task<std::optional<std::string>> createCategory(QString name);

    void lock();
    // The panel was shown / hidden.
    void open();
    void close();
    // Called once a second: clears the clipboard, locks when idle and refreshes an open vault when due.
    void tick();
    // The user did something in the panel.
    void activity();
    void copy(const QString& value, bool secret);
    // The panel closed a form whose text may have been selected: the primary selection lets it go.
    void forgetSelection();

signals:
    void phaseChanged();
    void contentsChanged();
    void busyChanged();
    void issueChanged();
    void copiedChanged();

private:
    using TimePoint = BootClock::time_point;

    // Sets `busy` for the life of one operation.
    class BusyScope {
    public:
        explicit BusyScope(VaultModel& model)
            : model_(model)
        {
            model_.setBusy(true);
        }
        ~BusyScope() { model_.setBusy(false); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        VaultModel& model_;
    };

    QCoro::Task<> refresh();
    QCoro::Task<VaultContents> decrypt(VaultState state, VaultCrypto::Session session);
    // Runs `work` in the background; lock, close and the next decryption ask it to stop.
    QCoro::Task<VaultContents> decrypt(std::function<VaultContents(std::stop_token)> work);
    // The fresh state still belongs to the unlocked session: same user, same key record.
    bool matchesSession(const VaultState& state) const;
    // Keeps the state's key record for the next unlock; forgets it when the state has none.
    void rememberKeys(const VaultState& state);
    // Locks after a state that no longer matches the session: phase setup without a key record, else locked.
    void lockForMismatch(const VaultState& state);
    // Sets the issue (and for a rejected session the phase) that `failure` stands for.
    void handle(std::exception_ptr failure, const QString& fallback);
    // The issue of a failed write, `create` when an item was written.
    void handleSaveFailure(std::exception_ptr failure, bool item);
    // After a successful write: re-reads and shows the vault; failures are dropped.
    QCoro::Task<> reloadAfterWrite(VaultCrypto::Session session, std::int64_t generation);
    void clearClipboard();
    void cancelDecryption();

    void setPhase(Phase phase);
    // Publishes `contents` with the tag of the state it came from; contents without a tag, or none, drop it.
    void setContents(std::optional<VaultContents> contents, std::optional<VaultStateTag> tag = std::nullopt);
    void setBusy(bool busy);
    void setCopied(bool copied);
    TimePoint now() const { return clock_(); }

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<BrowserLogin> browser_;
    std::unique_ptr<Clipboard> clipboard_;
    MonotonicClock clock_;
    std::function<bool()> selfCheck_;

    Phase phase_ = Phase::starting;
    std::optional<VaultContents> contents_;
    bool busy_ = false;
    QString issue_;
    bool copied_ = false;

    std::optional<VaultCrypto::Session> session_;
    // The tag of the state the whole of `contents_` came from, present only with them: a refresh asks the
    // backend whether that state is still current before it reads and decrypts the vault again.
    std::optional<VaultStateTag> stateTag_;
    // The user's key record as last read. Not secret (it is the record the backend hands the signed-in
    // user); kept while locked so that an unlock can derive while it reads the vault.
    std::optional<VaultKeyRecord> lastKeyRecord_;
    // The state the sign-in read, for an unlock that follows before it is validationInterval old, as old
    // as an open vault's may be: that unlock decrypts it instead of reading the whole vault again. Taken
    // by the unlock; dropped when it ages or the member signs out.
    struct SignInState {
        VaultState state;
        TimePoint readAt;
        std::optional<VaultStateTag> tag;
    };
    std::optional<SignInState> signInState_;
    std::optional<TimePoint> idleDeadline_;
    std::optional<TimePoint> validationDeadline_;
    bool visible_ = false;
    std::int64_t generation_ = 0;
    std::optional<std::stop_source> decryption_;
    // The clipboard may still hold the value of our last copy.
    bool clipboardPending_ = false;
    std::optional<TimePoint> clipboardDeadline_;
};
