#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

// The one Secret Service item that holds the session record across restarts. Never falls back to an
// unencrypted file. Every call is limited in time, because a locked keyring may wait for a prompt
// that nobody answers; a failure or a call that runs out of time throws BackendError::keychain.
class SessionKeychain {
public:
    static inline const QString service = QStringLiteral("der.orezuzira.vadoz.aro.session");
    static inline const QString account = QStringLiteral("supabase-session");

    explicit SessionKeychain(std::chrono::milliseconds callLimit = std::chrono::seconds(10));

    // The stored bytes, or nothing when there is no item.
    QCoro::Task<std::optional<QByteArray>> read() const;
    // Creates the item or replaces its data.
    QCoro::Task<> save(QByteArray bytes) const;
    // Deletes the item; an item that does not exist counts as deleted.
    QCoro::Task<> remove() const;

private:
    std::chrono::milliseconds callLimit_;
};
