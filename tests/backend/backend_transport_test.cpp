/*
 * Sends real HTTP requests through BackendTransport to a scripted server and checks both ends:
 * what the server received, and what the caller gets back. A success gives the body, a status
 * outside 200 to 299 a BackendError with that status, and everything else a TransportError. The
 * later tests cover what ends a request early: silence, total time, cancellation and reply size.
 * To test one limit they set the others so high that only this one can act. OperationCanceledError
 * marks a request ended from this side, RemoteHostClosedError one ended by the server.
 */
#include "await_task.h"
#include "backend/backend_error.h"
#include "backend/backend_transport.h"
#include "backend/request_cancellation.h"
#include "backend/transport_error.h"
#include "failure_of.h"
#include "scripted_server.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedServer::Reply::Kind;

// WithApplication is a base so that the application object exists before the server member is
// built.
class Transport : public testing::Test, private WithApplication {
protected:
    // The tenant is random because no test here depends on it. Without an argument the shipped
    // limits apply.
    BackendTransport transport(TransportLimits limits = {})
    {
        return BackendTransport(BackendConfiguration{server.url(), "project-key", QUuid::createUuid()},
                                limits);
    }

    // The two empty values are the access token and the body; a request without a body goes out as
    // GET.
    QByteArray get(BackendTransport& http, const QString& path, QueryItems query = {})
    {
        return await(http.send(path, std::move(query), std::nullopt, std::nullopt));
    }

    // Returns the error for the test to compare. An exception of another type passes through and
    // fails the test, as does a request that succeeds. Inside the fixture this name hides the free
    // failureOf, which is why tests that hold a task write ::failureOf.
    template <typename Error> Error failureOf(BackendTransport& http, const QString& path)
    {
        try {
            get(http, path);
        } catch (const Error& error) {
            return error;
        }
        throw std::logic_error("the request did not fail as expected");
    }

    ScriptedServer server;
};

// The absent headers matter as much as the key: nothing may go out that the caller didn't ask for.
TEST_F(Transport, GetCarriesTheKeyButNoTokenTypeOrBody)
{
    server.on("/auth/v1/user", ScriptedServer::json("{}"));
    auto http = transport();
    EXPECT_EQ(get(http, "auth/v1/user"), "{}");

    ASSERT_EQ(server.requests().size(), 1u);
    const auto& request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/auth/v1/user");
    EXPECT_EQ(request.headers.value("apikey"), "project-key");
    EXPECT_FALSE(request.headers.contains("authorization"));
    EXPECT_FALSE(request.headers.contains("content-type"));
    EXPECT_FALSE(request.headers.contains("prefer"));
    EXPECT_FALSE(request.headers.contains("cache-control"));
    EXPECT_FALSE(request.headers.contains("cookie"));
    EXPECT_TRUE(request.body.isEmpty());
}

// The body alone turns the request into a POST and adds the content type.
TEST_F(Transport, PostCarriesTheBearerAndTheJsonBody)
{
    server.on("/rest/v1/rpc/vault_state", ScriptedServer::json(R"({"ok":true})"));
    auto http = transport();
    const QByteArray reply = await(http.send("rest/v1/rpc/vault_state", {}, QStringLiteral("access-token"),
                                             QByteArrayLiteral(R"({"a":1})")));
    EXPECT_EQ(reply, R"({"ok":true})");

    const auto& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.value("apikey"), "project-key");
    EXPECT_EQ(request.headers.value("authorization"), "Bearer access-token");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    EXPECT_EQ(request.body, R"({"a":1})");
}

// The odd value holds the characters that have a meaning in a query: & would start a new item, +
// may be read as a space, %20 would be decoded once too often and # would cut off the rest. Two
// items on arrival show that nothing was split.
TEST_F(Transport, QueryItemsArriveOneForOneWhateverTheyHold)
{
    server.on("/rest/v1/user_profiles", ScriptedServer::json("[]"));
    auto http = transport();
    get(http, "rest/v1/user_profiles", {{"select", "id,tenant_id"}, {"odd", "a&b=c+d e%20#f"}});

    const QUrlQuery& query = server.requests().front().query;
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItemValue("select", QUrl::FullyDecoded), "id,tenant_id");
    EXPECT_EQ(query.queryItemValue("odd", QUrl::FullyDecoded), "a&b=c+d e%20#f");
}

TEST_F(Transport, EmptyReplyOf204IsEmptyBytes)
{
    server.on("/empty", ScriptedServer::status(204));
    auto http = transport();
    EXPECT_TRUE(get(http, "empty").isEmpty());
}

// 299 is the last status that counts as success; TransportStatus starts with 300, the first that
// doesn't.
TEST_F(Transport, StatusesUpTo299ReturnTheBody)
{
    server.on("/ok", ScriptedServer::json("299 body", 299));
    auto http = transport();
    EXPECT_EQ(get(http, "ok"), "299 body");
}

TEST_F(Transport, LargeReplyArrivesWhole)
{
    // Several megabytes, taken out of the reply in slices: every byte in its place.
    QByteArray body(9 * 1024 * 1024 + 123, Qt::Uninitialized);
    // Each byte is computed from its index: for i = 1, 7919 >> 3 is 989, of which the low byte 221
    // is kept. The odd 123 bytes in the size leave a shorter last piece when slices are a power of
    // two.
    for (qsizetype i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>((i * 7919) >> 3);
    }
    server.on("/large", ScriptedServer::json(body));
    auto http = transport();
    // Nine megabytes are past the 1 MiB allowed for small replies, so the request asks for the
    // vault's limit.
    EXPECT_EQ(await(http.send("large", {}, std::nullopt, std::nullopt, nullptr, ReplySize::vault)), body);
}

class TransportStatus : public Transport, public testing::WithParamInterface<int> {};

TEST_P(TransportStatus, OutsideTheSuccessRangeIsAnHttpError)
{
    server.on("/refused", ScriptedServer::json(R"({"error":"no"})", GetParam()));
    auto http = transport();
    EXPECT_EQ(failureOf<BackendError>(http, "refused"), BackendError::http(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Transport, TransportStatus,
                         testing::Values(300, 400, 401, 403, 404, 407, 409, 500, 503));

// Qt 6 follows redirects by default, so the transport has to turn that off. The target has a good
// reply scripted: if it were followed, the request would succeed and the test would fail.
TEST_F(Transport, RedirectIsTheFinalReplyAndItsTargetIsNeverFetched)
{
    ScriptedServer::Reply redirect = ScriptedServer::status(302);
    redirect.headers = {{"Location", server.url().toString().toUtf8() + "/elsewhere"}};
    server.on("/moved", redirect);
    server.on("/elsewhere", ScriptedServer::json("{}"));
    auto http = transport();
    EXPECT_EQ(failureOf<BackendError>(http, "moved"), BackendError::http(302));
    EXPECT_TRUE(server.requestsFor("/elsewhere").empty());
}

// Both requests use the same transport, since a cookie jar would belong to it and a second
// transport would start empty anyway.
TEST_F(Transport, CookiesAreNeitherKeptNorSent)
{
    ScriptedServer::Reply withCookie = ScriptedServer::json("{}");
    withCookie.headers = {{"Set-Cookie", "session=abc; Path=/"}};
    server.on("/first", withCookie);
    server.on("/second", ScriptedServer::json("{}"));
    auto http = transport();
    get(http, "first");
    get(http, "second");
    EXPECT_FALSE(server.requestsFor("/second").front().headers.contains("cookie"));
}

// Qt treats a 401 with a challenge as a request for credentials and reports an error of its own.
// The caller must still see the plain status.
TEST_F(Transport, UnauthorizedWithChallengeIsAnHttpError)
{
    ScriptedServer::Reply challenge = ScriptedServer::status(401);
    challenge.headers = {{"WWW-Authenticate", "Basic realm=\"vault\""}};
    server.on("/auth/v1/user", challenge);
    auto http = transport();
    EXPECT_EQ(failureOf<BackendError>(http, "auth/v1/user"), BackendError::http(401));
}

TEST_F(Transport, ReplyThatIsNotHttpIsATransportError)
{
    server.on("/garbage", ScriptedServer::of(Kind::garbage));
    auto http = transport();
    EXPECT_EQ(failureOf<TransportError>(http, "garbage").error(), QNetworkReply::RemoteHostClosedError);
}

TEST_F(Transport, DroppedConnectionIsATransportError)
{
    server.on("/drop", ScriptedServer::of(Kind::dropConnection));
    auto http = transport();
    EXPECT_EQ(failureOf<TransportError>(http, "drop").error(), QNetworkReply::RemoteHostClosedError);
}

TEST_F(Transport, RefusedConnectionIsATransportError)
{
    // Built by hand to point away from the scripted server. The test relies on nothing listening
    // on port 1 of this machine.
    BackendTransport http(
        BackendConfiguration{QUrl("http://127.0.0.1:1"), "project-key", QUuid::createUuid()});
    EXPECT_EQ(failureOf<TransportError>(http, "auth/v1/user").error(), QNetworkReply::ConnectionRefusedError);
}

// The transfer limit of an hour can't act here, so the end must come from the idle limit.
TEST_F(Transport, SilenceLongerThanTheIdleLimitEndsTheRequest)
{
    server.on("/stall", ScriptedServer::of(Kind::stall));
    auto http = transport({.idle = 300ms, .transfer = 1h});
    EXPECT_EQ(failureOf<TransportError>(http, "stall").error(), QNetworkReply::OperationCanceledError);
}

// The opposite setup: a little data every 50 ms, so the reply is never silent for long, and only
// the total time can end it.
TEST_F(Transport, TransferLongerThanTheTransferLimitEndsTheRequest)
{
    ScriptedServer::Reply drip = ScriptedServer::of(Kind::drip);
    drip.dripInterval = 50ms;
    server.on("/drip", drip);
    auto http = transport({.idle = 1h, .transfer = 500ms});
    EXPECT_EQ(failureOf<TransportError>(http, "drip").error(), QNetworkReply::OperationCanceledError);
}

// The vault's time is the transfer limit plus its largest reply divided by the slowest rate: 300
// ms + 1 GiB at 1 GiB/s = 1.3 s. A small reply keeps the 300 ms. The size limits of 1 GiB keep the
// slow drip from being ended for its size.
TEST_F(Transport, VaultReadMayOutlastTheTransferLimitByItsLargestReplyAtTheSlowestRate)
{
    ScriptedServer::Reply drip = ScriptedServer::of(Kind::drip);
    drip.dripInterval = 50ms;
    server.on("/drip", drip);
    // The vault's largest reply takes one second at the slowest rate.
    constexpr std::int64_t gibibyte = std::int64_t{1} << 30;
    auto http = transport({.idle = 1h, .transfer = 300ms, .slowestVaultBytesPerSecond = gibibyte,
                           .smallReplyBytes = gibibyte, .vaultReplyBytes = gibibyte});
    // Taken before send, because a QCoro task starts running when it is created, not when it is
    // awaited.
    const auto started = std::chrono::steady_clock::now();
    auto small = http.send("drip", {}, std::nullopt, std::nullopt);
    EXPECT_EQ(::failureOf<TransportError>(std::move(small)).error(), QNetworkReply::OperationCanceledError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);

    const auto vaultStarted = std::chrono::steady_clock::now();
    auto vault = http.send("drip", {}, std::nullopt, std::nullopt, nullptr, ReplySize::vault);
    EXPECT_EQ(::failureOf<TransportError>(std::move(vault)).error(), QNetworkReply::OperationCanceledError);
    // The timer may fire up to 5 % early.
    EXPECT_GE(std::chrono::steady_clock::now() - vaultStarted, 1200ms);
}

// Both limits are an hour, so only the cancellation can end the stalled request in time.
TEST_F(Transport, CancelledRequestEndsWithoutAReply)
{
    server.on("/stall", ScriptedServer::of(Kind::stall));
    auto http = transport({.idle = 1h, .transfer = 1h});
    RequestCancellation cancellation;
    auto request = http.send("stall", {}, std::nullopt, std::nullopt, &cancellation);
    // The timer fires once await runs the event loop, so the cancellation meets a request that is
    // already under way.
    QTimer::singleShot(0, [&] { cancellation.cancel(); });
    try {
        await(std::move(request));
        FAIL() << "the request was not cancelled";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.error(), QNetworkReply::OperationCanceledError);
    }
}

TEST(TransportLimits, ShippedValuesAre15And25Seconds)
{
    EXPECT_EQ(TransportLimits{}.idle, std::chrono::seconds(15));
    EXPECT_EQ(TransportLimits{}.transfer, std::chrono::seconds(25));
}

// 75 MB are 600 million bits, which take 300 s at 2 Mbit/s; the limit of 537 s leaves room for
// that.
TEST(TransportLimits, VaultReadOf75MegabytesHasTimeAtTwoMegabitsPerSecond)
{
    const TransportLimits limits;
    EXPECT_EQ(limits.transferTime(ReplySize::small), limits.transfer);
    // 256 MiB at 512 KiB/s, after the 25 s of every request: ends a reply that trickles on forever.
    EXPECT_EQ(limits.transferTime(ReplySize::vault), std::chrono::seconds(25 + 512));
    EXPECT_GT(limits.transferTime(ReplySize::vault), std::chrono::seconds(75 * 1000 * 1000 * 8 / 2'000'000));
}

// --- reply size ---

constexpr qint64 smallLimit = 64 * 1024;
// 256 KiB, different from the small limit of 64 KiB so that using the wrong one shows in the
// results.
constexpr qint64 vaultLimit = 4 * smallLimit;
// Only the sizes are set; the time limits keep their shipped values, which are far longer than
// these replies need.
constexpr TransportLimits sizeLimits{.smallReplyBytes = smallLimit, .vaultReplyBytes = vaultLimit};

// Fills the body with the letters a to z over and over, so that a comparison also sees bytes out
// of order and not just a wrong length.
QByteArray bodyOf(qint64 size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    return body;
}

// One reply: how the server sends it, how long its body is, which limit the request asks for, and
// whether it may arrive.
struct SizeCase {
    const char* name;
    Kind kind;
    qint64 bodyBytes;
    ReplySize replySize;
    bool accepted;
};

class TransportReplySize : public Transport, public testing::WithParamInterface<SizeCase> {};

// The limit itself is still allowed: 65536 bytes arrive as a small reply, 65537 don't.
TEST_P(TransportReplySize, BodyUpToItsLimitArrivesAndOneByteMoreIsATransportError)
{
    const SizeCase& size = GetParam();
    ScriptedServer::Reply reply = ScriptedServer::json(bodyOf(size.bodyBytes));
    reply.kind = size.kind;
    server.on("/reply", reply);
    auto http = transport(sizeLimits);
    auto request = http.send("reply", {}, std::nullopt, std::nullopt, nullptr, size.replySize);
    if (size.accepted) {
        EXPECT_EQ(await(std::move(request)), reply.body);
    } else {
        EXPECT_EQ(::failureOf<TransportError>(std::move(request)).error(),
                  QNetworkReply::OperationCanceledError);
    }
}

// Both ways of sending are needed. A chunked reply announces no length, so passing the limit can
// only be noticed by counting what arrives. VaultPastTheSmallLimit shows that 65537 bytes, refused
// as a small reply, are accepted as a vault reply.
INSTANTIATE_TEST_SUITE_P(
    Transport, TransportReplySize,
    testing::Values(
        SizeCase{"LengthAtTheLimit", Kind::respond, smallLimit, ReplySize::small, true},
        SizeCase{"LengthPastTheLimit", Kind::respond, smallLimit + 1, ReplySize::small, false},
        SizeCase{"ChunkedAtTheLimit", Kind::chunked, smallLimit, ReplySize::small, true},
        SizeCase{"ChunkedPastTheLimit", Kind::chunked, smallLimit + 1, ReplySize::small, false},
        SizeCase{"VaultPastTheSmallLimit", Kind::respond, smallLimit + 1, ReplySize::vault, true},
        SizeCase{"VaultAtItsLimit", Kind::chunked, vaultLimit, ReplySize::vault, true},
        SizeCase{"VaultLengthPastItsLimit", Kind::respond, vaultLimit + 1, ReplySize::vault, false},
        SizeCase{"VaultChunkedPastItsLimit", Kind::chunked, vaultLimit + 1, ReplySize::vault, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Transport, AnnouncedLengthPastTheLimitEndsTheRequestAtTheHeaders)
{
    // A client that read on would see the connection close early (RemoteHostClosedError).
    ScriptedServer::Reply reply = ScriptedServer::json("a little");
    // Announces 1 TiB while the body has 8 bytes, so counting the bytes received would never reach
    // the limit.
    reply.announcedLength = qint64{1} << 40;
    server.on("/announced", reply);
    auto http = transport(sizeLimits);
    EXPECT_EQ(failureOf<TransportError>(http, "announced").error(), QNetworkReply::OperationCanceledError);
}

// The limit is 64 KiB of a 64 MiB stream. The server may still send more than the client takes,
// because socket buffers fill up on the way; the bound of half the body, 32 MiB, leaves room for
// that.
TEST_F(Transport, StreamPastTheLimitIsCutOffLongBeforeItsEnd)
{
    ScriptedServer::Reply stream = ScriptedServer::json(bodyOf(64 * 1024 * 1024));
    stream.kind = Kind::chunked;
    server.on("/stream", stream);
    auto http = transport(sizeLimits);
    EXPECT_EQ(failureOf<TransportError>(http, "stream").error(), QNetworkReply::OperationCanceledError);
    EXPECT_LT(server.bodyBytesSent(), stream.body.size() / 2);
}

// Holds the shipped sizes in place. The 256 MiB are also what the vault's transfer time is
// computed from, so changing them changes the 512 s in the test above.
TEST(TransportLimits, RepliesMayHaveOneMebibyteAndTheVault256)
{
    EXPECT_EQ(TransportLimits{}.replyBytes(ReplySize::small), 1024 * 1024);
    EXPECT_EQ(TransportLimits{}.replyBytes(ReplySize::vault), 256 * 1024 * 1024);
}

} // namespace
