/*
 * Obtains the session's tokens and keeps memory and keychain in step. Both exchange and
 * activeSession go through requestTokens and then store, which checks the reply, saves the record
 * and only then sets session_. Clearing raises sessionEpoch_, and store compares it with the value
 * its caller read before the request, so tokens asked for before a sign-out are refused after it.
 */
#include "backend.h"

#include "backend_error.h"

namespace {

using namespace std::chrono_literals;

// An access token is renewed once this little or less of its lifetime remains.
constexpr auto refreshMargin = 60s;

QByteArray jsonBody(const nlohmann::json& value)
{
    return QByteArray::fromStdString(value.dump());
}

} // namespace

Backend::Backend(BackendConfiguration configuration, BackendOptions options)
    : http_(std::move(configuration), options.limits)
    , keychain_(options.keychainLimit)
    , clock_(std::move(options.clock))
{
}

QCoro::Task<bool> Backend::restore()
{
    // A failed read or a record that does not decode throws before the assignment below, so
    // session_ stays as it was.
    const std::optional<QByteArray> record = co_await keychain_.read();
    if (!record) {
        session_.reset();
        co_return false;
    }
    session_ = Session::fromRecord(*record);
    co_return true;
}

QCoro::Task<> Backend::exchange(QString code, QString verifier)
{
    const nlohmann::json body = {{"auth_code", code.toStdString()},
                                 {"code_verifier", verifier.toStdString()}};
    // Read before the first suspension: a sign-out during the request changes the member, not this
    // copy, and store sees the difference.
    const std::uint64_t epoch = sessionEpoch_;
    const QByteArray reply = co_await requestTokens(QStringLiteral("pkce"), body);
    co_await store(Tokens::fromJson(reply), epoch);
}

QCoro::Task<> Backend::signOut()
{
    // Copied first because clearSession empties session_, while the logout request still needs the
    // access token.
    const std::optional<Session> previous = session_;
    co_await clearSession();
    if (!previous) {
        co_return;
    }
    const QueryItems localScope{{QStringLiteral("scope"), QStringLiteral("local")}};
    try {
        co_await http_.send(QStringLiteral("auth/v1/logout"), localScope,
                            QString::fromStdString(previous->access), QByteArrayLiteral("{}"));
    } catch (...) {
        // Signing out here never depends on the backend hearing about it.
    }
}

QCoro::Task<Backend::Session> Backend::activeSession()
{
    if (!session_) {
        throw BackendError::signedOut();
    }
    if (session_->expires - clock_() > refreshMargin) {
        // A copy on purpose: QCoro 0.8 moves from an lvalue handed to co_return.
        co_return Session(*session_);
    }
    const std::uint64_t epoch = sessionEpoch_;
    std::exception_ptr failure;
    try {
        const nlohmann::json body = {{"refresh_token", session_->refresh}};
        const QByteArray reply = co_await requestTokens(QStringLiteral("refresh_token"), body);
        co_return co_await store(Tokens::fromJson(reply), epoch);
    } catch (...) {
        // A coroutine cannot co_await inside a catch handler, so the failure is kept and dealt
        // with after it.
        failure = std::current_exception();
    }
    // The statuses that count as a rejected refresh token. dropRejectedSession always throws, so
    // the rethrow below serves the other failures, such as a lost network, which leave the session
    // in place.
    if (isHttpError(failure, {400, 401, 403})) {
        co_await dropRejectedSession();
    }
    std::rethrow_exception(failure);
}

QCoro::Task<Backend::Session> Backend::store(Tokens tokens, std::uint64_t epoch)
{
    if (epoch != sessionEpoch_) {
        throw BackendError::signedOut();
    }
    // Written as a negation so that NaN is refused along with zero and negative lifetimes.
    if (tokens.accessToken.empty() || tokens.refreshToken.empty() || !(tokens.expiresIn > 0)) {
        throw BackendError::invalidResponse();
    }
    // With the clock at 1000 and a lifetime of 3600 the session expires at 4600, and activeSession
    // renews it from 4540 on.
    const auto expires = timeFromReferenceSeconds(referenceSeconds(clock_()) + tokens.expiresIn);
    if (!expires) {
        throw BackendError::invalidResponse();
    }
    Session session{std::move(tokens.accessToken), std::move(tokens.refreshToken), *expires};
    co_await keychain_.save(session.record());
    if (epoch != sessionEpoch_) {
        // Signed out while saving: the keychain's deletion may have run before the save, so delete again.
        co_await keychain_.remove();
        throw BackendError::signedOut();
    }
    session_ = session;
    co_return session;
}

QCoro::Task<> Backend::clearSession()
{
    // Raised before the first suspension, so that a store already waiting on the keychain finds
    // the change when it resumes.
    ++sessionEpoch_;
    co_await keychain_.remove();
    session_.reset();
}

QCoro::Task<> Backend::dropRejectedSession()
{
    co_await clearSession();
    throw BackendError::signedOut();
}

QCoro::Task<QByteArray> Backend::requestTokens(QString grantType, nlohmann::json body)
{
    const QueryItems grant{{QStringLiteral("grant_type"), grantType}};
    co_return co_await http_.send(QStringLiteral("auth/v1/token"), grant, std::nullopt, jsonBody(body));
}
