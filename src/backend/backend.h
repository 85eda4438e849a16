#pragma once

#include "backend_configuration.h"
#include "backend_session.h"
#include "backend_tokens.h"
#include "backend_transport.h"
#include "backend_user.h"
#include "clock.h"
#include "records/key_record_peek.h"
#include "records/write_records.h"
#include "session_keychain.h"
#include "vault_read.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

// Test hooks; the defaults are what the program uses.
struct BackendOptions {
    TransportLimits limits;
    std::chrono::milliseconds keychainLimit = SessionKeychain::defaultCallLimit;
    Clock clock = systemClock();
};

// The client of the backend project: the session and its keychain record, the vault read and the vault
// writes. Everything runs on the thread that owns it, the main thread; network waits never block it.
//
// Failures are BackendError for what the client detects, TransportError for the network and
// Json::DecodingError for replies that do not decode; none of them is wrapped in another. A session
// that the backend rejects is cleared here, and the caller sees BackendError::signedOut.
class Backend {
public:
    using Session = BackendSession;
    using Tokens = BackendTokens;

    explicit Backend(BackendConfiguration configuration, BackendOptions options = {});

    const BackendConfiguration& configuration() const { return http_.configuration(); }
    const std::optional<Session>& session() const { return session_; }

    // Reads the stored session; returns whether one is now present. An expired session is restored
    // too and refreshed before its first use.
    QCoro::Task<bool> restore();
    // Turns the sign-in code into tokens and stores them as the session.
    QCoro::Task<> exchange(QString code, QString verifier);
    // Forgets the session here first, then tells the backend, ignoring how that goes.
    QCoro::Task<> signOut();

    // The user's encrypted vault, once the backend's own records admit the user: one enabled Entra
    // profile in the configured tenant and the permission "credentials.read". `onKeyRecord`, when given,
    // learns the state's user id and key record as soon as the reply shows them, before the rest is decoded;
    // a hint, which the returned state may contradict.
    QCoro::Task<VaultState> loadVault(std::function<void(const VaultKeyRecord&)> onKeyRecord = {});
    // The same read with the state's tag. Given the tag of a state read before for the same user, it asks
    // the backend whether that state is still current, after the same checks; when it is, nothing is
    // fetched or decoded and the read brings no state.
    QCoro::Task<VaultRead> readVault(std::optional<VaultStateTag> known,
                                     std::function<void(const VaultKeyRecord&)> onKeyRecord = {});

    // The users a new item filed under `categoryId` must be encrypted for, as the backend's preview
    // names them. Throws BackendError::invalidResponse when the preview does not name the category.
    QCoro::Task<std::vector<VaultRecipient>> categoryRecipients(std::string categoryId);
    QCoro::Task<> createCategory(NewVaultCategory category);
    // Saves the item, uncategorized without `categoryId`, then the user's new key pins if it has any.
    // A failure of the pins leaves the item saved.
    QCoro::Task<> createItem(NewVaultItem item, std::optional<std::string> categoryId);

private:
    // The session, refreshed first when 60 seconds or less remain.
    QCoro::Task<Session> activeSession();
    // Stores new tokens as the session, unless the session was cleared since `epoch` (a sign-out while
    // the tokens were on their way): then nothing is kept and signedOut is thrown.
    QCoro::Task<Session> store(Tokens tokens, std::uint64_t epoch);
    QCoro::Task<> clearSession();
    // Clears a session that the backend rejected and throws signedOut.
    QCoro::Task<> dropRejectedSession();
    // Calls a remote procedure with the session's token. A 401 means the backend no longer accepts
    // the session: it is cleared and signedOut is thrown.
    QCoro::Task<QByteArray> rpcData(std::string name, nlohmann::ordered_json arguments);
    template <typename Reply> QCoro::Task<Reply> rpc(std::string name, nlohmann::ordered_json arguments);
    QCoro::Task<std::vector<BackendProfile>> fetchProfiles(QString bearer, QUuid userId);
    QCoro::Task<std::vector<std::string>> fetchPermissions(QString bearer,
                                                           const RequestCancellation* cancellation);
    QCoro::Task<QByteArray> requestTokens(QString grantType, nlohmann::json body);

    BackendTransport http_;
    SessionKeychain keychain_;
    Clock clock_;
    std::optional<Session> session_;
    // Counts the clearings of the session, so that tokens requested before one are never stored after it.
    std::uint64_t sessionEpoch_ = 0;
};
