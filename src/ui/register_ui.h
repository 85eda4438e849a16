#pragma once

#include <QUrl>

class QQmlEngine;

// The panel's QML module, NORVVault.Ui. Its root component is VaultView:
//
//   registerUi(engine);                                  // once per engine, before creating VaultView
//   QQmlComponent component(&engine, vaultViewUrl);
//   auto* view = component.createWithInitialProperties(
//       {{"model", QVariant::fromValue(vaultModel)}, {"updates", QVariant::fromValue(updates)}});
//   connect(view, SIGNAL(signInRequested()), ...);
//
// VaultView's required properties are `model` (VaultModel*) and `updates` (Updates*); it emits
// signInRequested() when the sign-in button is pressed.
//
// LaunchView, which needs no properties, looks like VaultView's starting screen but loads in a fraction of
// the time: a host can show it while it loads VaultView asynchronously.

// Registers the module's types, makes it importable in `engine`, adds the icon provider ("image://symbol"),
// gives the engine network access that refuses every request (offline_network.h) and installs the
// translations for the user's locale unless a language was installed before.
void registerUi(QQmlEngine& engine);

inline const QUrl vaultViewUrl{QStringLiteral("qrc:/qt/qml/NORVVault/Ui/VaultView.qml")};
inline const QUrl launchViewUrl{QStringLiteral("qrc:/qt/qml/NORVVault/Ui/LaunchView.qml")};
