#pragma once

#include "backend/backend_configuration.h"
#include "support/temporary_directory.h"
#include "support/test_certificates.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <optional>

// A norvvault-devserver of its own for one test: a fresh data file with the demo organization, a free
// port on 127.0.0.1 and the admin interface; over HTTPS with the certificate `tls` when one is given.
// The process is ended when the object goes, whatever the test's outcome.
class DevServer {
public:
    static inline const QString apiKey = QStringLiteral("devserver-test-key");
    static inline const QString tenant = QStringLiteral("6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f");
    static inline const QString alice = QStringLiteral("0d5f3b0e-1c2a-4e6b-9a7d-3f1e2d4c5b6a");
    static inline const QString bob = QStringLiteral("1e6a4c1f-2d3b-4f7c-8b8e-4a2f3e5d6c7b");
    static inline const QString carol = QStringLiteral("2f7b5d2a-3e4c-4a8d-9c9f-5b3a4f6e7d8c");
    static inline const QString dave = QStringLiteral("3a8c6e3b-4f5d-4b9e-8daa-6c4b5a7f8e9d");
    static inline const QString erin = QStringLiteral("4b9d7f4c-5a6e-4caf-9ebb-7d5c6b8a9fae");
    static inline const QString frank = QStringLiteral("5cae8a5d-6b7f-4dba-8fcc-8e6d7c9bafbf");
    static inline const QString grace = QStringLiteral("6dbf9b6e-7c8a-4ecb-9add-9f7e8dacbfca");

    // Whether the server writes its one line per request to this process's standard error.
    enum class Requests { unlogged, logged };

    // The data is the demo's, or the import document `import` holds (tests/support/large_vault.h).
    explicit DevServer(Requests requests = Requests::unlogged,
                       const std::optional<TestCertificate>& tls = std::nullopt,
                       const std::optional<std::string>& import = std::nullopt);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    BackendConfiguration configuration() const;

    // Goes through the identity-provider page as the browser would and returns the callback URL
    // that the sign-in ends with.
    QString signIn(const QUrl& authorizationUrl, const QString& userId);
    // The same, pressing the page's cancel button instead of picking an account.
    QString cancelSignIn(const QUrl& authorizationUrl);

    // The raw reply of the remote procedure `name` called by the holder of `accessToken`.
    QByteArray rpc(const QString& name, const QByteArray& arguments, const QString& accessToken);

    // A request to the admin interface; throws unless it answers 204.
    void admin(const QString& path, const QByteArray& json = "{}");
    // The next `count` requests on `path` misbehave as `action` (a JSON object) says.
    void fault(const QString& path, const QByteArray& action, int count = 1);

private:
    struct Reply {
        int status;
        QByteArray location;
        QByteArray body;
    };
    // Follows the authorize redirect to the identity page and submits its form with `choice` added.
    QString identityPage(const QUrl& authorizationUrl, const QUrlQuery& choice);
    Reply request(const QString& method, const QUrl& url, const QByteArray& body,
                  const QByteArray& contentType, const QByteArray& bearer = {},
                  const QByteArray& apiKey = {});

    TemporaryDirectory directory_;
    QProcess process_;
    QUrl url_;
    QNetworkAccessManager http_;
};
