#pragma once

#include <QByteArray>
#include <string>

// The part of a token reply of "auth/v1/token" that the client uses; other members are ignored.
struct BackendTokens {
    std::string accessToken;
    std::string refreshToken;
    // Lifetime of the access token in seconds; an integer in the reply is accepted.
    double expiresIn = 0;

    // Throws Json::DecodingError when a member is missing or of another type.
    static BackendTokens fromJson(const QByteArray& reply);
};
