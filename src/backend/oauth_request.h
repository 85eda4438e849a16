#pragma once

#include <QString>
#include <QUrl>

// The client's half of the browser sign-in (authorization code with PKCE, S256): a fresh code verifier,
// the authorization URL to open, and the reading of the code from the callback.
struct OAuthRequest {
    static inline const QString callback = QStringLiteral("norvvault://auth/callback");

    // Throws BackendError::invalidResponse when the random source fails and
    // BackendError::configuration when no URL can be formed from `base`, the project URL.
    explicit OAuthRequest(const QUrl& base);

    // The authorization URL: "auth/v1/authorize" with provider, redirect_to, scopes, prompt,
    // code_challenge and code_challenge_method, in that order, and nothing else.
    QUrl url;
    // 43 characters of unpadded base64url; sent only in the code exchange.
    QString verifier;

    // Unpadded base64url of the SHA-256 of the verifier's UTF-8 bytes.
    static QString challenge(const QString& verifier);

    // The authorization code of a callback that is exactly "norvvault://auth/callback" with a query
    // holding one non-empty "code" and no "error" or "error_code". Anything else throws
    // BackendError::invalidResponse.
    static QString code(const QString& from);
};
