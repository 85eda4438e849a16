#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class KeychainJobs;
namespace QKeychain {
class Job;
}

// The one Secret Service item that holds the session record across restarts. Never falls back to an
// unencrypted file. Calls run one at a time, each limited in time: the Secret Service may show its unlock
// prompt and wait for a person, or not answer at all, and a call that runs out of time throws
// BackendError::keychain like any other failure.
//
// What a call reports is what the item holds: a save or deletion that ran out of time but ends after all
// is undone, by putting back what the last call that succeeded reported (and, before any did, by deleting
// a late save, so that a save reported as failed leaves no record behind).
class SessionKeychain {
public:
    static inline const QString service = QStringLiteral("der.orezuzira.vadoz.aro.session");
    static inline const QString account = QStringLiteral("supabase-session");
    // Long enough for a person to answer the unlock prompt.
    static constexpr std::chrono::milliseconds defaultCallLimit = std::chrono::seconds(60);

    explicit SessionKeychain(std::chrono::milliseconds callLimit = defaultCallLimit);
    ~SessionKeychain();
    SessionKeychain(const SessionKeychain&) = delete;
    SessionKeychain& operator=(const SessionKeychain&) = delete;

    // The stored bytes, or nothing when there is no item.
    QCoro::Task<std::optional<QByteArray>> read();
    // Creates the item or replaces its data.
    QCoro::Task<> save(QByteArray bytes);
    // Deletes the item; an item that does not exist counts as deleted.
    QCoro::Task<> remove();

private:
    void report(std::optional<QByteArray> item);
    void putBack(const QKeychain::Job* lateJob);
    QKeychain::Job* putBackJob(bool afterLateSave);

    std::unique_ptr<KeychainJobs> jobs_;
    // The item as the last call that succeeded reported it: no item or its bytes. Unknown until one did.
    std::optional<std::optional<QByteArray>> reported_;
    // Counts the reports, so that a put-back that ends late, with nothing reported since, is left as it is.
    std::uint64_t reports_ = 0;
};
