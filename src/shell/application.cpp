/*
 * Builds the running program and connects its ends. The model is made with its real ports, and the
 * delegate takes ownership of it together with the updates, the panel and the autostart entry.
 * Messages from later launches go to take(), which sends them to the waiting sign-in or to the
 * panel. Quit requests and termination signals both go through QApplication::quit.
 */
#include "application.h"

#include "backend/backend_configuration.h"
#include "bundle/resource_bundle.h"
#include "desktop/autostart_entry.h"
#include "desktop/packagekit_updates.h"
#include "desktop/system_browser_login.h"
#include "desktop/system_clipboard.h"
#include "interop/interoperability.h"
#include "program_icons.h"
#include "program_info.h"
#include "ui/font_preload.h"
#include "update_prompt.h"

namespace {

std::unique_ptr<VaultModel> newModel(SystemBrowserLogin*& browser)
{
    VaultModel::Ports ports;
    // Without a readable configuration the backend port stays null and the model is made all the
    // same.
    if (auto configuration = BackendConfiguration::read(ResourceBundle::main())) {
        ports.backend = std::make_unique<Backend>(std::move(*configuration));
    }
    auto systemBrowser = std::make_unique<SystemBrowserLogin>();
    // Taken before ownership moves into the ports: the caller may use this pointer but must not
    // delete it.
    browser = systemBrowser.get();
    ports.browser = std::move(systemBrowser);
    ports.clipboard = std::make_unique<SystemClipboard>();
    ports.selfCheck = [] { return Interoperability::verify(); };
    return std::make_unique<VaultModel>(std::move(ports));
}

} // namespace

Application::Application(int& argc, char** argv, bool checkMenu)
    : application_(argc, argv)
{
    QApplication::setApplicationName(QStringLiteral("norvvault"));
    QApplication::setApplicationDisplayName(QStringLiteral("NORV Vault"));
    QApplication::setApplicationVersion(QString::fromUtf8(programVersion));
    QApplication::setDesktopFileName(QString::fromUtf8(applicationId));
    // Without this, hiding the panel could end the program, because it is often the last window
    // open.
    QApplication::setQuitOnLastWindowClosed(false);
    // This has to run before the PanelWindow below is made.
    PanelWindow::useSoftwareRenderer();
    preloadPanelFonts();

    auto updates = std::make_unique<PackageKitUpdates>(
        QDBusConnection::systemBus(), QString::fromUtf8(programVersion), QStringLiteral("norvvault"));
    // The prompt keeps a reference to the object, which stays at its address when the unique_ptr
    // moves into the parts. As a member declared after the delegate, the prompt is destroyed
    // first.
    updatePrompt_ = std::make_unique<UpdatePrompt>(*updates);
    VaultAppDelegate::Parts parts{
        .model = newModel(browser_),
        .updates = std::move(updates),
        .panel = std::make_unique<PanelWindow>(),
        .startAtLogin =
            std::unique_ptr<StartAtLogin>(AutostartEntry::forThisProgram(QString::fromUtf8(applicationId))),
    };
    delegate_ = std::make_unique<VaultAppDelegate>(std::move(parts), checkMenu);

    // Finding the icon in the icon theme takes a while; the panel's first frame does not show it.
    QObject::connect(delegate_.get(), &VaultAppDelegate::started, &application_,
                     [] { QApplication::setWindowIcon(applicationIcon()); });
    QObject::connect(delegate_.get(), &VaultAppDelegate::quitRequested, &application_, &QApplication::quit);
    QObject::connect(&termination_, &TerminationSignals::received, &application_, &QApplication::quit);
    // Quitting runs terminate() while the delegate and its model still exist.
    QObject::connect(&application_, &QApplication::aboutToQuit, delegate_.get(),
                     &VaultAppDelegate::terminate);
}

// Defined here because the unique_ptr needs the complete UpdatePrompt, which the header only
// declares.
Application::~Application() = default;

void Application::take(const InstanceMessage& message)
{
    if (!message.callback) {
        delegate_->reopen(message.activation);
        return;
    }
    // A sign-in ends in the browser, which has the focus: the panel comes back for the master password. A
    // callback that no sign-in waits for is dropped and leaves the focus alone.
    const bool signingIn = browser_->isWaiting();
    browser_->takeCallback(*message.callback);
    if (signingIn && delegate_->panel().isVisible()) {
        delegate_->showPanel(false, message.activation);
    }
}

int Application::exec()
{
    // launch() only queues the first showing, so the panel appears once the event loop runs.
    delegate_->launch();
    return QApplication::exec();
}
