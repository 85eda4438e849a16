#pragma once

#include "desktop/packagekit_updates.h"

#include <QObject>

// Tells the user how an update check that they started ended, and offers to install a newer version.
class UpdatePrompt : public QObject {
    Q_OBJECT

public:
    explicit UpdatePrompt(PackageKitUpdates& updates, QObject* parent = nullptr);

private:
    void checkEnded(PackageKitUpdates::Outcome outcome);
    void installEnded(bool installed);

    PackageKitUpdates& updates_;
};
