#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>

// The panel draws texts that other members of the vault wrote, and its symbols come from the icon theme and
// the program's resources: it has no reason to fetch anything. A QML engine asks its network access manager
// for every remote picture, source and request, so the panel's engines get managers that refuse them all
// without making a connection; whatever slipped through as markup can then neither leak that the vault was
// looked at nor show a stranger's picture.
class OfflineNetworkAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    // A reply that has already failed with ContentAccessDenied; its finished() follows on the event loop.
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};

class OfflineNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
