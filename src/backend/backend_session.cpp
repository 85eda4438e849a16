/*
 * Converts a session to and from its keychain record, with the expiry as seconds from the 2001
 * reference date. Reading and writing share one pair of conversions, which Backend::store also
 * uses to turn a token lifetime into an expiry.
 */
#include "backend_session.h"

#include "json_reply.h"
#include "records/json_fields.h"

#include <cmath>

namespace {

using namespace std::chrono;

// 2001-01-01 00:00:00 UTC on the Unix clock.
constexpr sys_seconds referenceDate{seconds(978307200)};
// Comfortably inside what system_clock's nanosecond count can hold (about 292 years either way).
constexpr double largestOffset = 200.0 * 365 * 24 * 3600;

} // namespace

double referenceSeconds(BackendSession::Time time)
{
    return duration<double>(time - referenceDate).count();
}

std::optional<BackendSession::Time> timeFromReferenceSeconds(double seconds)
{
    // Checked before the cast, because converting NaN or a value too large for the clock's integer
    // count is undefined. An offset of 200 years ends near 2201, about 231 years from 1970 and so
    // within range.
    if (!std::isfinite(seconds) || std::fabs(seconds) > largestOffset) {
        return std::nullopt;
    }
    return referenceDate + duration_cast<system_clock::duration>(duration<double>(seconds));
}

QByteArray BackendSession::record() const
{
    const nlohmann::json value = {
        {"access", access}, {"refresh", refresh}, {"expires", referenceSeconds(expires)}};
    return QByteArray::fromStdString(value.dump());
}

BackendSession BackendSession::fromRecord(const QByteArray& record)
{
    const nlohmann::json value = Json::object(parseReply(record), "session record");
    const nlohmann::json& expires = Json::required(value, "expires");
    if (!expires.is_number()) {
        throw Json::DecodingError("expires: expected a number");
    }
    const auto time = timeFromReferenceSeconds(expires.get<double>());
    if (!time) {
        throw Json::DecodingError("expires: out of range");
    }
    return {Json::requiredString(value, "access"), Json::requiredString(value, "refresh"), *time};
}
