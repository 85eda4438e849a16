#pragma once

#include "controller/browser_login.h"
#include "controller/start_at_login.h"
#include "controller/updates.h"
#include "controller/vault_model.h"

#include <QObject>
#include <QtQml/qqml.h>

// The controller's types as the panel's QML knows them: handed in by the host, never made in QML.

struct VaultModelForeign {
    Q_GADGET
    QML_FOREIGN(VaultModel)
    QML_NAMED_ELEMENT(VaultModel)
    QML_UNCREATABLE("The host hands the controller to VaultView.")
};

struct UpdatesForeign {
    Q_GADGET
    QML_FOREIGN(Updates)
    QML_NAMED_ELEMENT(Updates)
    QML_UNCREATABLE("The host hands the update checks to VaultView.")
};

struct BrowserLoginForeign {
    Q_GADGET
    QML_FOREIGN(BrowserLogin)
    QML_NAMED_ELEMENT(BrowserLogin)
    QML_UNCREATABLE("The controller owns the browser sign-in.")
};

struct StartAtLoginForeign {
    Q_GADGET
    QML_FOREIGN(StartAtLogin)
    QML_NAMED_ELEMENT(StartAtLogin)
    QML_UNCREATABLE("The host hands the start-at-login setting to VaultView.")
};
