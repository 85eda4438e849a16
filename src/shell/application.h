#pragma once

#include "desktop/instance_message.h"
#include "desktop/termination_signals.h"
#include "vault_app_delegate.h"

#include <QApplication>
#include <memory>

class SystemBrowserLogin;
class UpdatePrompt;

// The program as it runs: the application object (which has no main window and ends only when asked),
// the delegate with the real controller, update checker, tray item and panel, and the ways the process
// ends (the tray's quit, SIGTERM, SIGINT, SIGHUP, the desktop session ending), each of which locks the
// vault before the event loop returns.
class Application {
public:
    // With `checkMenu` the delegate runs the menu self-test instead of the program.
    Application(int& argc, char** argv, bool checkMenu);
    ~Application();

    // Launches the delegate and runs the event loop; the exit status.
    int exec();

    VaultAppDelegate& delegate() { return *delegate_; }
    // What a later launch handed over: a sign-in callback for the waiting sign-in, which also brings the
    // shown panel forward, or a request to show the panel.
    void take(const InstanceMessage& message);

private:
    QApplication application_;
    TerminationSignals termination_;
    std::unique_ptr<VaultAppDelegate> delegate_;
    std::unique_ptr<UpdatePrompt> updatePrompt_;
    SystemBrowserLogin* browser_ = nullptr;
};
