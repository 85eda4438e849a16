/*
 * Decides when the panel appears and hides, and keeps the model in step with it. launch() shows
 * the panel first and puts off the services until a frame is drawn. Tray clicks, messages, focus
 * changes, key events and the user going away end in showPanel() or hidePanel(), which open and
 * close the model along with the view. While a sign-in runs, neither focus loss nor Escape hides
 * the panel. terminate() locks the model and stops the timer and the lock events.
 */
#include "vault_app_delegate.h"

#include "desktop/system_lock_events.h"
#include "desktop/window_activation.h"
#include "panel_placement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>

using namespace std::chrono_literals;

namespace {

Q_LOGGING_CATEGORY(windowLog, "der.orezuzira.vadoz.aro.window", QtInfoMsg)

} // namespace

VaultAppDelegate::VaultAppDelegate(Parts parts, bool checkMenu, QObject* parent)
    : QObject(parent)
    , model_(std::move(parts.model))
    , updates_(std::move(parts.updates))
    , panel_(std::move(parts.panel))
    , startAtLogin_(std::move(parts.startAtLogin))
    , sessionBus_(std::move(parts.sessionBus))
    , systemBus_(std::move(parts.systemBus))
    , clock_(std::move(parts.clock))
    , checkMenu_(checkMenu)
{
    connect(&tray_, &TrayItem::clicked, this, &VaultAppDelegate::togglePanel);
    connect(&tray_, &TrayItem::showRequested, this, [this] { showPanel(true); });
    connect(&tray_, &TrayItem::lockRequested, model_.get(), &VaultModel::lock);
    connect(&tray_, &TrayItem::quitRequested, this, &VaultAppDelegate::quitRequested);
    connect(panel_.get(), &PanelWindow::signInRequested, this, &VaultAppDelegate::signIn);
    connect(panel_.get(), &QWindow::activeChanged, this, &VaultAppDelegate::panelFocusChanged);
    panel_->installEventFilter(this);
}

VaultAppDelegate::~VaultAppDelegate() = default;

void VaultAppDelegate::launch()
{
    if (checkMenu_) {
        tray_.show();
        // Queued, because QCoreApplication::exit() has an effect only once the event loop runs.
        QTimer::singleShot(0, this, [this] { QCoreApplication::exit(verifyMenuAction()); });
        return;
    }
    // The tray item, the controller's self-check and the bus calls would only compete with the panel's
    // first frame for the processor; that frame shows the starting screen either way.
    connect(panel_.get(), &QQuickWindow::frameSwapped, this, &VaultAppDelegate::startServices,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(0, this, [this] {
        showPanel(false);
        // Without content the panel was not shown, so no frame will come to start the services.
        if (!panel_->content()) {
            startServices();
        }
    });
    // A window the compositor never puts on screen draws no frame.
    QTimer::singleShot(servicesAtTheLatest, this, &VaultAppDelegate::startServices);
    // From here on, input in the panel counts as activity and Escape can hide it. The menu test
    // never gets this far.
    watchingPanel_ = true;
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(1s);
    connect(timer_.get(), &QTimer::timeout, model_.get(), &VaultModel::tick);
    timer_->start();
}

void VaultAppDelegate::startServices()
{
    // The first frame, missing content and the time limit can each lead here; the first one wins
    // and the others do nothing.
    if (servicesStarted_) {
        return;
    }
    servicesStarted_ = true;
    tray_.show();
    updates_->start();
    model_->start();
    lockEvents_ = std::make_unique<SystemLockEvents>(sessionBus_, systemBus_);
    connect(lockEvents_.get(), &SystemLockEvents::userAway, this, &VaultAppDelegate::userAway);
    emit started();
}

void VaultAppDelegate::terminate()
{
    // Locking comes first, before the timer and the lock events are taken down.
    model_->lock();
    timer_.reset();
    watchingPanel_ = false;
    lockEvents_.reset();
}

void VaultAppDelegate::togglePanel()
{
    if (panel_->isVisible()) {
        hidePanel();
        return;
    }
    // Pressing the tray icon can take the focus away, which hides the panel before the click
    // arrives. Without this check the same click would show it again.
    if (hiddenOnFocusLoss_ && clock_() - *hiddenOnFocusLoss_ < focusLossClick) {
        // This click took the focus from the panel and so already hid it.
        hiddenOnFocusLoss_.reset();
        return;
    }
    showPanel(true);
}

void VaultAppDelegate::showPanel(bool nearIcon, const LaunchActivation& activation)
{
    hiddenOnFocusLoss_.reset();
    // With content in place the panel is only raised and activated: it keeps its position, and the
    // model is not opened again.
    if (!panel_->content()) {
        const QVariantMap properties{{QStringLiteral("model"), QVariant::fromValue(model_.get())},
                                     {QStringLiteral("updates"), QVariant::fromValue(updates_.get())},
                                     {QStringLiteral("startAtLogin"), QVariant::fromValue(startAtLogin_.get())}};
        if (!panel_->createContent(properties)) {
            return;
        }
        // Until the window has been active once, an inactive state must not count as losing the
        // focus.
        activeSinceShown_ = false;
        model_->open();
        const QRect icon = tray_.geometry();
        // Null when the icon should not be used, its place is unknown or no screen holds its
        // centre; the panel is then centred on its current screen.
        QScreen* screen = nearIcon && !icon.isEmpty() ? QGuiApplication::screenAt(icon.center()) : nullptr;
        if (screen) {
            panel_->setScreen(screen);
            panel_->setPosition(panelPlacement(icon, screen->availableGeometry(), panel_->size()));
        } else {
            panel_->setPosition(centredPlacement(panel_->screen()->availableGeometry(), panel_->size()));
        }
    }
    panel_->show();
    panel_->raise();
    activateWindow(*panel_, activation);
    qCInfo(windowLog, "Vault window presented");
}

void VaultAppDelegate::hidePanel()
{
    if (!panel_->content()) {
        return;
    }
    // The model is closed while the view still exists.
    model_->close();
    // Cleared before hiding, so a hidePanel() call set off by hide() finds no content and returns.
    panel_->clearContent();
    panel_->hide();
}

int VaultAppDelegate::verifyMenuAction()
{
    // The first click must show the panel with content and the second must remove both. The result
    // is the exit status, with 0 for success.
    if (!tray_.click() || !panel_->isVisible() || !panel_->content()) {
        return 1;
    }
    if (!tray_.click() || panel_->isVisible() || panel_->content()) {
        return 1;
    }
    return 0;
}

void VaultAppDelegate::signIn()
{
    runSignIn();
}

QCoro::Task<> VaultAppDelegate::runSignIn()
{
    // A second press during a running sign-in is ignored.
    if (authenticating_) {
        co_return;
    }
    authenticating_ = true;
    // The delegate may be gone when the login resumes; the guard then reads as null and no member
    // is touched.
    const QPointer<VaultAppDelegate> self(this);
    co_await model_->login();
    if (self) {
        authenticating_ = false;
    }
}

void VaultAppDelegate::panelFocusChanged()
{
    if (panel_->isActive()) {
        activeSinceShown_ = true;
        return;
    }
    // The browser takes the focus during a sign-in, and the panel has to stay for the result.
    if (!activeSinceShown_ || authenticating_ || !panel_->isVisible()) {
        return;
    }
    hidePanel();
    // Lets togglePanel() recognise the click that caused this loss of focus.
    hiddenOnFocusLoss_ = clock_();
}

void VaultAppDelegate::userAway()
{
    // Locks whether or not the panel is showing, as hidePanel() returns early without content.
    model_->lock();
    hidePanel();
}

bool VaultAppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != panel_.get()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Close:
        // The panel is reused: a close only hides it.
        hidePanel();
        // Ignoring the event tells Qt not to close the window.
        event->ignore();
        return true;
    case QEvent::KeyPress:
        if (watchingPanel_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !authenticating_ &&
            !forwardingEscape_) {
            // The innermost open menu, picker or form takes Escape first; only an Escape that none of them
            // takes hides the panel.
            forwardingEscape_ = true;
            event->accept();
            // Sending the event enters this filter again; with forwardingEscape_ set, that pass
            // counts as activity and returns false, which lets the event reach the panel.
            QCoreApplication::sendEvent(panel_.get(), event);
            forwardingEscape_ = false;
            if (!event->isAccepted()) {
                hidePanel();
            }
            // The panel has already been given the event, so it must not be delivered twice.
            return true;
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (watchingPanel_) {
            model_->activity();
        }
        // The input is only noted here; the panel still handles it.
        return false;
    default:
        return false;
    }
}
