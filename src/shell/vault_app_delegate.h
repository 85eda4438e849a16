#pragma once

#include "controller/monotonic_clock.h"
#include "controller/start_at_login.h"
#include "controller/updates.h"
#include "controller/vault_model.h"
#include "desktop/launch_activation.h"
#include "panel_window.h"
#include "tray_item.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class SystemLockEvents;

// The running program: owns the controller, the update checker, the tray item and the panel for the life
// of the process. It turns the tray item into a toggle for the panel, places the panel under the icon,
// hides it whenever it should not stay on screen, locks the vault when the user steps away, and feeds the
// controller its one-second tick, the user's activity in the panel and the panel's visibility.
class VaultAppDelegate : public QObject {
    Q_OBJECT

public:
    struct Parts {
        std::unique_ptr<VaultModel> model;
        std::unique_ptr<Updates> updates;
        std::unique_ptr<PanelWindow> panel;
        // Absent where the desktop offers no start at login.
        std::unique_ptr<StartAtLogin> startAtLogin;
        QDBusConnection sessionBus = QDBusConnection::sessionBus();
        QDBusConnection systemBus = QDBusConnection::systemBus();
        // Tells a tray click that follows the panel's loss of focus from a later one.
        MonotonicClock clock = bootClock();
    };

    // A tray click this soon after the panel hid because it lost focus is the click that took the focus.
    static constexpr std::chrono::milliseconds focusLossClick{400};
    // The longest the tray item and the controller wait for the panel's first frame at launch.
    static constexpr std::chrono::milliseconds servicesAtTheLatest{1000};

    VaultAppDelegate(Parts parts, bool checkMenu, QObject* parent = nullptr);
    ~VaultAppDelegate() override;

    // After launch: either shows the tray item and runs the menu self-test (which ends the event loop with
    // its exit status), or shows the panel centred, watches the panel's events and the one-second tick,
    // and once the panel's first frame is on screen (at once if the panel has no content, after
    // `servicesAtTheLatest` if no frame comes) shows the tray item, starts the update checker and the
    // controller and watches the system's signals.
    void launch();
    // The program was launched again: shows the panel, centred, with the focus the desktop gave that launch.
    void reopen(const LaunchActivation& activation = {}) { showPanel(false, activation); }
    // Before the process ends: locks the vault (which also takes a copied value off the clipboard) and
    // stops the tick and the listeners. Safe to call more than once.
    void terminate();

    void togglePanel();
    void showPanel(bool nearIcon, const LaunchActivation& activation = {});
    void hidePanel();
    // The menu self-test: toggles the panel twice through the tray item; 0 when it showed with content
    // and then hid without, 1 otherwise.
    int verifyMenuAction();

    VaultModel& model() const { return *model_; }
    Updates& updates() const { return *updates_; }
    PanelWindow& panel() const { return *panel_; }
    TrayItem& tray() { return tray_; }
    bool authenticating() const { return authenticating_; }

signals:
    // The panel's first frame is on screen (or the wait for it is over): what it does not need starts now.
    void started();
    void quitRequested();

public slots:
    // The panel's sign-in button.
    void signIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the tray item and starts the update checker, the controller and the system's lock signals;
    // once only.
    void startServices();
    QCoro::Task<> runSignIn();
    void panelFocusChanged();
    void userAway();

    std::unique_ptr<VaultModel> model_;
    std::unique_ptr<Updates> updates_;
    std::unique_ptr<PanelWindow> panel_;
    std::unique_ptr<StartAtLogin> startAtLogin_;
    QDBusConnection sessionBus_;
    QDBusConnection systemBus_;
    MonotonicClock clock_;
    const bool checkMenu_;
    TrayItem tray_;
    bool authenticating_ = false;
    // An Escape is on its way to the panel's content, past the filter.
    bool forwardingEscape_ = false;
    bool servicesStarted_ = false;
    std::unique_ptr<SystemLockEvents> lockEvents_;
    bool watchingPanel_ = false;
    std::unique_ptr<QTimer> timer_;
    std::optional<BootClock::time_point> hiddenOnFocusLoss_;
    // The panel has had the focus since it was last shown. Only then does a loss of focus hide it: on
    // Wayland the loss for the window that was just hidden can arrive after the panel is shown again.
    bool activeSinceShown_ = false;
};
