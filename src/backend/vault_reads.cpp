// Backend::loadVault and readVault: the vault state, after the backend's own records admit the user.
#include "backend.h"
#include "backend_error.h"
#include "backend_user.h"
#include "background_task.h"
#include "json_reply.h"
#include "records/vault_state.h"
#include "request_cancellation.h"
#include "uuid_text.h"

#include <algorithm>
#include <qcoro/qcorofuture.h>

namespace {

// BackendProfile::listFromJson reads these columns by name, so the two must change together.
const QString profileColumns = QStringLiteral("id,tenant_id,object_id,auth_method,enabled");
const std::string readPermission = "credentials.read";

bool admits(const std::vector<BackendProfile>& profiles, const QUuid& userId,
            const std::vector<std::string>& permissions, const QUuid& tenant)
{
    // No row and several rows are both refused, which also makes front() valid below.
    if (profiles.size() != 1) {
        return false;
    }
    const BackendProfile& profile = profiles.front();
    // An absent tenantId never equals `tenant`, so a profile without one is refused too. objectId
    // need only be present.
    return profile.id == userId && profile.enabled && profile.authMethod == "entra" &&
           profile.tenantId == tenant && profile.objectId.has_value() &&
           std::find(permissions.begin(), permissions.end(), readPermission) != permissions.end();
}

// Waits for a task whose outcome no longer matters.
template <typename T> QCoro::Task<> settle(QCoro::Task<T>& task)
{
    // The exception is swallowed because the caller already holds the failure it will rethrow.
    try {
        co_await task;
    } catch (...) {
    }
}

} // namespace

QCoro::Task<VaultState> Backend::loadVault(std::function<void(const VaultKeyRecord&)> onKeyRecord)
{
    VaultRead read = co_await readVault(std::nullopt, std::move(onKeyRecord));
    // Without a known tag a 304 is thrown as an error, so a read that returns has always set
    // `state`.
    co_return std::move(*read.state);
}

QCoro::Task<VaultRead> Backend::readVault(std::optional<VaultStateTag> known,
                                          std::function<void(const VaultKeyRecord&)> onKeyRecord)
{
    const Session session = co_await activeSession();
    // One copy of the token serves every request of this read, whatever happens to the session
    // during the waits.
    const QString bearer = QString::fromStdString(session.access);

    // co_await is not allowed inside a catch handler, so a failure is stored here and dealt with
    // after the handler.
    std::exception_ptr failure;
    BackendUser user;
    try {
        const QByteArray userReply =
            co_await http_.send(QStringLiteral("auth/v1/user"), {}, bearer, std::nullopt);
        user = BackendUser::fromJson(userReply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Only a 401 counts as a rejected session. A 500 or a TransportError reaches the caller
        // unchanged and leaves the session alone.
        if (!isHttpError(failure, {401})) {
            std::rethrow_exception(failure);
        }
        co_await dropRejectedSession();
    }

    // Both fetches start at once; only their network waits overlap.
    RequestCancellation cancelPermissions;
    // A QCoro task runs as soon as it is created, up to its first suspension. cancelPermissions is
    // declared before the fetch that keeps a pointer to it, so it is destroyed after that task.
    QCoro::Task<std::vector<BackendProfile>> profilesFetch = fetchProfiles(bearer, user.id);
    QCoro::Task<std::vector<std::string>> permissionsFetch = fetchPermissions(bearer, &cancelPermissions);

    std::vector<BackendProfile> profiles;
    try {
        profiles = co_await profilesFetch;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The permissions request still points to the local cancelPermissions. It is aborted to
        // end the wait early, then awaited so that it is over before this frame goes away.
        cancelPermissions.cancel();
        co_await settle(permissionsFetch);
        std::rethrow_exception(failure);
    }
    // The profiles have arrived by now, so a failure here leaves no other request running and can
    // simply propagate.
    const std::vector<std::string> permissions = co_await permissionsFetch;

    // The vault is requested only after this check, so a refused user causes no vault transfer.
    if (!admits(profiles, user.id, permissions, configuration().tenant)) {
        throw BackendError::denied();
    }

    // A tag read for another user never stands for this one's state.
    std::optional<QByteArray> knownTag;
    if (known && known->userId == user.id) {
        knownTag = known->etag;
    }
    TaggedReply tagged =
        co_await http_.sendTagged(QStringLiteral("rest/v1/rpc/vault_state"), {}, bearer,
                                  QByteArrayLiteral("{}"), knownTag, nullptr, ReplySize::vault);
    VaultRead read;
    if (tagged.tag) {
        read.tag = VaultStateTag{user.id, *tagged.tag};
    }
    // The body is absent only for a 304, which needs a tag in the request, so `known` is set here.
    // `state` stays empty to tell the caller that its copy is still current.
    if (!tagged.body) {
        // A 304 may come without an ETag; the tag that was sent then still stands for the state.
        if (!read.tag) {
            read.tag = known;
        }
        co_return read;
    }
    const QByteArray stateReply = std::move(*tagged.body);
    // A large vault takes a while to decode; the main thread stays free meanwhile.
    Background<VaultState> decoding =
        inBackground([stateReply] { return VaultState::fromJsonValue(parseReply(stateReply)); });
    // The key record is peeked from the same bytes while the full decoding runs, so the caller
    // gets it early. The read can still throw afterwards, when decoding fails or the owner check
    // below does. Both lambdas hold their own reference to the bytes, so they stay valid if this
    // coroutine ends first.
    if (onKeyRecord) {
        Background<std::optional<VaultKeyRecord>> peeking = inBackground([stateReply] {
            return peekKeyRecord(std::string_view(stateReply.constData(), std::size_t(stateReply.size())));
        });
        if (const std::optional<VaultKeyRecord> keyRecord = take(co_await peeking)) {
            onKeyRecord(*keyRecord);
        }
    }
    read.state = take(co_await decoding);
    // Compared as UUIDs, so letter case does not matter. Text that is no UUID gives nullopt, which
    // never equals an id and is denied.
    if (parseUuid(QString::fromStdString(read.state->userId)) != user.id) {
        throw BackendError::denied();
    }
    co_return read;
}

QCoro::Task<std::vector<BackendProfile>> Backend::fetchProfiles(QString bearer, QUuid userId)
{
    // Becomes "select=id,tenant_id,object_id,auth_method,enabled&id=eq.<uuid>": the value carries
    // the "eq." operator, and the commas stay unencoded.
    const QueryItems query{{QStringLiteral("select"), profileColumns},
                           {QStringLiteral("id"), QStringLiteral("eq.") + uuidText(userId)}};
    const QByteArray reply =
        co_await http_.send(QStringLiteral("rest/v1/user_profiles"), query, bearer, std::nullopt);
    co_return BackendProfile::listFromJson(reply);
}

QCoro::Task<std::vector<std::string>> Backend::fetchPermissions(QString bearer,
                                                                const RequestCancellation* cancellation)
{
    // The empty JSON object makes send() use POST; without a body it would send a GET.
    const QByteArray reply = co_await http_.send(QStringLiteral("rest/v1/rpc/current_permissions"), {},
                                                 bearer, QByteArrayLiteral("{}"), cancellation);
    co_return permissionsFromJson(reply);
}
