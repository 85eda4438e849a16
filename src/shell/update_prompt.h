#pragma once

#include "desktop/packagekit_updates.h"

#include <QObject>
#include <QPointer>

class QProgressDialog;

// Shows that an update check the user started is working (the package lists refresh first, which can take
// a while), tells how it ended, offers to install a newer version and shows that install working and ending.
class UpdatePrompt : public QObject {
    Q_OBJECT

public:
    explicit UpdatePrompt(PackageKitUpdates& updates, QObject* parent = nullptr);
    ~UpdatePrompt() override;

private:
    void working(const char* key);
    void doneWorking();
    void checkEnded(PackageKitUpdates::Outcome outcome);
    void installEnded(bool installed);

    PackageKitUpdates& updates_;
    QPointer<QProgressDialog> progress_;
};
