#pragma once

#include <QByteArray>
#include <chrono>
#include <optional>
#include <string>

// A signed-in user's backend session. Its record, kept in the keychain, is one JSON object:
// {"access": …, "refresh": …, "expires": seconds since 2001-01-01 00:00:00 UTC, fraction included}.
struct BackendSession {
    using Time = std::chrono::system_clock::time_point;

    std::string access;
    std::string refresh;
    // When the access token stops being accepted.
    Time expires;

    bool operator==(const BackendSession&) const = default;

    QByteArray record() const;
    // Throws Json::DecodingError when a member is missing or of another type, or when "expires" is
    // not a representable point in time.
    static BackendSession fromRecord(const QByteArray& record);
};

// Conversions between points in time and seconds since 2001-01-01 00:00:00 UTC, the epoch of the
// stored record. Seconds that cannot be held as a point in time give nothing.
double referenceSeconds(BackendSession::Time time);
std::optional<BackendSession::Time> timeFromReferenceSeconds(double seconds);
