#pragma once

#include "controller/browser_login.h"

#include <QTimer>
#include <chrono>

// The sign-in in the user's default browser. The authorize page opens through the desktop's handler of web
// addresses; the identity provider's redirect to "norvvault://auth/callback?..." makes the desktop start
// the program again with that URL (its desktop entry handles the scheme), and that later launch hands the
// URL over to this instance (single_instance.h), which passes it to `takeCallback`.
//
// There is no sign-in sheet to dismiss: the user's cancellation is the panel's cancel button (`cancel`), or
// a sign-in that gets no callback within `timeout`. An error that the identity provider reports comes back
// as a callback like any other, and the reading of the callback fails it.
class SystemBrowserLogin : public BrowserLogin {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::minutes(10);

    explicit SystemBrowserLogin(std::chrono::milliseconds timeout = defaultTimeout,
                                QObject* parent = nullptr);

    // A callback URL that a later launch handed over. It completes the waiting sign-in; with none waiting it
    // is dropped, so that a stray or replayed callback never completes a later sign-in.
    void takeCallback(const QString& url);

protected:
    // Opens `url` in the default browser; false when no browser can be started.
    bool present(const QUrl& url) override;
    void dismiss() override;

private:
    QTimer timeout_;
};
