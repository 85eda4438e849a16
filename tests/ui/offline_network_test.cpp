// The network access of the panel's QML engines: every request fails at once and nothing connects.
#include "beacon.h"
#include "ui/offline_network.h"
#include "ui/register_ui.h"

#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Manager = QNetworkAccessManager;

// One way of sending a request; the name only labels failures in the trace.
struct Method {
    const char* name;
    std::function<QNetworkReply*(Manager&, const QNetworkRequest&)> send;
};

// Covers the manager's separate entry points, with and without a body, and a verb that only
// sendCustomRequest() can send.
const Method methods[] = {
    {"GET", [](Manager& manager, const QNetworkRequest& request) { return manager.get(request); }},
    {"HEAD", [](Manager& manager, const QNetworkRequest& request) { return manager.head(request); }},
    {"POST", [](Manager& manager, const QNetworkRequest& request) { return manager.post(request, "a=b"); }},
    {"PUT", [](Manager& manager, const QNetworkRequest& request) { return manager.put(request, "a=b"); }},
    {"DELETE",
     [](Manager& manager, const QNetworkRequest& request) { return manager.deleteResource(request); }},
    {"PROPFIND", [](Manager& manager, const QNetworkRequest& request) {
         return manager.sendCustomRequest(request, "PROPFIND");
     }}};

TEST(OfflineNetwork, EveryRequestFailsWithoutAConnection)
{
    Beacon beacon;
    OfflineNetworkAccessManagerFactory factory;
    // Created without a parent, so the unique_ptr is its only owner.
    const std::unique_ptr<Manager> manager(factory.create(nullptr));
    // Addresses that would reach the beacon stand beside ones that need no network at all: a local
    // file, inline data and a built-in resource must be refused just the same.
    const QStringList urls = {beacon.url("picture.png"), beacon.url("picture.png", "https"),
                              beacon.url("", "ftp"),     "file:///etc/hostname",
                              "data:text/plain,hello",   "qrc:/qt/qml/NORVVault/Ui/VaultView.qml"};
    for (const QString& url : urls) {
        for (const Method& method : methods) {
            SCOPED_TRACE(std::string(method.name) + " " + url.toStdString());
            // Set up before the request is sent, so that no signal of the manager is missed. The
            // spies on the reply can only follow once it exists, so its signals have to come
            // later, from the event loop; a reply that finished inside send() would fail the wait.
            QSignalSpy managerFinished(manager.get(), &Manager::finished);
            const std::unique_ptr<QNetworkReply> reply(method.send(*manager, QNetworkRequest(QUrl(url))));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            QSignalSpy failed(reply.get(), &QNetworkReply::errorOccurred);
            EXPECT_TRUE(finished.wait(5000));
            EXPECT_EQ(failed.count(), 1);
            EXPECT_EQ(managerFinished.count(), 1);
            EXPECT_EQ(reply->error(), QNetworkReply::ContentAccessDenied);
            EXPECT_EQ(reply->url(), QUrl(url));
            EXPECT_EQ(reply->readAll(), QByteArray());
            EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        }
    }
    // Connecting ahead of a request returns no reply to examine, so only the beacon's count can
    // tell whether it got through.
    manager->connectToHost(QStringLiteral("127.0.0.1"), QUrl(beacon.url("")).port());
    EXPECT_EQ(beacon.connections(), 0);
}

// What QML itself fetches through the engine: remote pictures (also those of rich text) and XMLHttpRequest.
TEST(OfflineNetwork, PanelEngineFetchesNothing)
{
    Beacon beacon;
    QQmlEngine engine;
    // Comes before anything is loaded, because Qt wants an engine's network access set up before
    // it runs QML.
    registerUi(engine);
    QQmlComponent component(&engine);
    // The status starts at -1 because a failed XMLHttpRequest reports 0: the wait below can then
    // tell a request that failed from one that hasn't finished.
    component.setData(QStringLiteral(R"(
        import QtQuick
        Item {
            property int requestStatus: -1
            property alias pictureStatus: picture.status
            Image { id: picture; source: "%1" }
            Text { textFormat: Text.RichText; text: '<img src="%2">' }
            Component.onCompleted: {
                const request = new XMLHttpRequest()
                request.onreadystatechange = () => {
                    if (request.readyState === XMLHttpRequest.DONE)
                        requestStatus = request.status
                }
                request.open("GET", "%3")
                request.send()
            }
        })")
                          .arg(beacon.url("picture.png"), beacon.url("rich.png"), beacon.url("request"))
                          .toUtf8(),
                      QUrl());
    const std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->property("requestStatus").toInt() == 0; }, 5000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return item->property("pictureStatus").toInt() == 3; }, 5000)) // Image.Error
        << item->property("pictureStatus").toInt();
    // The picture inside the rich text has no status to wait for, so this count is the only check
    // on it.
    EXPECT_EQ(beacon.connections(), 0);
}

} // namespace
