#pragma once

#include "backend_configuration.h"
#include "backend_session.h"
#include "backend_tokens.h"
#include "backend_transport.h"
#include "backend_user.h"
#include "clock.h"
#include "session_keychain.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

struct VaultState;

// Test hooks; the defaults are what the program uses.
struct BackendOptions {
    TransportLimits limits;
    std::chrono::milliseconds keychainLimit = std::chrono::seconds(10);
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
    // profile in the configured tenant and the permission "credentials.read".
    QCoro::Task<VaultState> loadVault();

private:
    // The session, refreshed first when 60 seconds or less remain.
    QCoro::Task<Session> activeSession();
    QCoro::Task<Session> store(Tokens tokens);
    QCoro::Task<> clearSession();
    QCoro::Task<std::vector<BackendProfile>> fetchProfiles(QString bearer, QUuid userId);
    QCoro::Task<std::vector<std::string>> fetchPermissions(QString bearer,
                                                           const RequestCancellation* cancellation);
    QCoro::Task<QByteArray> requestTokens(QString grantType, nlohmann::json body);

    BackendTransport http_;
    SessionKeychain keychain_;
    Clock clock_;
    std::optional<Session> session_;
};
