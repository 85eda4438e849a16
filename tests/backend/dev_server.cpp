/*
 * Starts a server process in the constructor, holds requests against it, and ends it in the
 * destructor. The constructor builds the command line, starts the process and takes the base
 * address from its first output line; paths used later are resolved against that address. Requests
 * go through request(), which blocks until the reply has finished and returns status, Location and
 * body. Its callers compare the status with the one they expect and throw on any other. Redirects
 * are not followed, because identityPage() reads the Location headers itself.
 */
#include "dev_server.h"

#include "await_task.h"

#include <QNetworkReply>
#include <QUrlQuery>
#include <qcoro/qcoronetworkreply.h>
#include <stdexcept>

namespace {

// Handed to the process through its environment and sent by admin() as the bearer token, so both
// uses have to share this one value.
const QByteArray adminToken = "devserver-test-admin";

// Wraps the awaitable reply in a task, the form that await() takes. A failed request still yields
// the reply, so the caller has to look at its status.
QCoro::Task<QNetworkReply*> finished(QNetworkReply* reply)
{
    co_return co_await reply;
}

} // namespace

DevServer::DevServer(Requests requests, const std::optional<TestCertificate>& tls,
                     const std::optional<std::string>& import)
{
    detail::application();
    process_.setProgram(QStringLiteral(DEVSERVER_EXECUTABLE));
    // Port 0 leaves the choice of port to the system, which is why the address has to be read back
    // from the output below.
    QStringList arguments{
        "--port",    "0",
        "--data",    QString::fromStdString((directory_.path() / "dev.sqlite3").string()),
        "--seed",    "demo",
        "--api-key", apiKey,
        "--tenant",  tenant};
    if (requests == Requests::unlogged) {
        arguments << "--quiet";
    }
    if (import) {
        directory_.write("import.json", *import);
        arguments << "--import" << QString::fromStdString((directory_.path() / "import.json").string());
    }
    if (tls) {
        directory_.write("tls-certificate.pem", tls->certificate);
        directory_.write("tls-key.pem", tls->key);
        arguments << "--tls-certificate"
                  << QString::fromStdString((directory_.path() / "tls-certificate.pem").string())
                  << "--tls-key" << QString::fromStdString((directory_.path() / "tls-key.pem").string());
    }
    process_.setArguments(arguments);
    // Setting an environment replaces the inherited one entirely, so the token is added to a copy
    // of the current variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NORVVAULT_DEVSERVER_ADMIN_TOKEN"), QString::fromLatin1(adminToken));
    process_.setProcessEnvironment(environment);
    // Forwards standard error only; standard output stays readable here for the address line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        throw std::runtime_error("norvvault-devserver did not start");
    }
    const QByteArray prefix = "norvvault-devserver listening on ";
    // Output may arrive in pieces, so this waits for a complete line. A process that exits early
    // makes the wait return false and ends the loop with the exception.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(30000)) {
            throw std::runtime_error("norvvault-devserver did not report its address");
        }
    }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith(prefix)) {
        throw std::runtime_error("unexpected first line of norvvault-devserver: " + line.toStdString());
    }
    url_ = QUrl(QString::fromLatin1(line.mid(prefix.size())));
    http_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DevServer::~DevServer()
{
    process_.terminate();
    // The second wait lets a killed process end before directory_, which holds its data file, is
    // destroyed; members go in reverse order of declaration.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

BackendConfiguration DevServer::configuration() const
{
    return {url_, apiKey, QUuid::fromString(tenant)};
}

QString DevServer::signIn(const QUrl& authorizationUrl, const QString& userId)
{
    QUrlQuery choice;
    choice.addQueryItem("user", userId);
    return identityPage(authorizationUrl, choice);
}

QString DevServer::cancelSignIn(const QUrl& authorizationUrl)
{
    QUrlQuery choice;
    choice.addQueryItem("action", "cancel");
    return identityPage(authorizationUrl, choice);
}

QString DevServer::identityPage(const QUrl& authorizationUrl, const QUrlQuery& choice)
{
    const Reply authorize = request("GET", authorizationUrl, {}, {});
    // Resolving accepts a relative as well as an absolute Location.
    const QUrl page = url_.resolved(QUrl(QString::fromUtf8(authorize.location)));
    const QString flow = QUrlQuery(page).queryItemValue("flow");
    if (authorize.status != 302 || flow.isEmpty()) {
        throw std::runtime_error("authorize did not lead to the identity page");
    }
    QUrlQuery form = choice;
    form.addQueryItem("flow", flow);
    // The path alone is posted to: the flow moves from the page's query into the form body, next
    // to the user or action field.
    const Reply picked =
        request("POST", url_.resolved(QUrl(page.path())), form.query(QUrl::FullyEncoded).toUtf8(),
                "application/x-www-form-urlencoded");
    if (picked.status != 302) {
        throw std::runtime_error("the identity page did not redirect");
    }
    return QString::fromUtf8(picked.location);
}

QByteArray DevServer::rpc(const QString& name, const QByteArray& arguments, const QString& accessToken)
{
    const Reply reply = request("POST", url_.resolved(QUrl("/rest/v1/rpc/" + name)), arguments,
                                "application/json", "Bearer " + accessToken.toUtf8(), apiKey.toUtf8());
    if (reply.status != 200) {
        throw std::runtime_error("remote procedure failed: " + name.toStdString());
    }
    return reply.body;
}

void DevServer::admin(const QString& path, const QByteArray& json)
{
    const Reply reply =
        request("POST", url_.resolved(QUrl(path)), json, "application/json", "Bearer " + adminToken);
    if (reply.status != 204) {
        throw std::runtime_error("admin request failed: " + path.toStdString());
    }
}

void DevServer::fault(const QString& path, const QByteArray& action, int count)
{
    // Drops the closing brace so that more members can follow: {"action":"drop"} with path /p and
    // count 5 becomes {"action":"drop","path":"/p","count":5}. The action must therefore end in
    // its brace and hold at least one member.
    QByteArray rule = action;
    rule.chop(1);
    admin("/admin/v1/faults",
          rule + R"(,"path":")" + path.toUtf8() + R"(","count":)" + QByteArray::number(count) + "}");
}

DevServer::Reply DevServer::request(const QString& method, const QUrl& url, const QByteArray& body,
                                    const QByteArray& contentType, const QByteArray& bearer,
                                    const QByteArray& apiKey)
{
    QNetworkRequest request(url);
    if (!contentType.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    if (!bearer.isEmpty()) {
        request.setRawHeader("Authorization", bearer);
    }
    if (!apiKey.isEmpty()) {
        request.setRawHeader("apikey", apiKey);
    }
    QNetworkReply* reply = await(finished(http_.sendCustomRequest(request, method.toLatin1(), body)));
    // Without an HTTP answer the attribute is empty and the status becomes 0, which fails every
    // caller's comparison. The values are taken before the reply is scheduled for deletion.
    const Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                       reply->rawHeader("Location"), reply->readAll()};
    reply->deleteLater();
    return result;
}
