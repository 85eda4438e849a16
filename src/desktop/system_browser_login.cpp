/*
 * Bounds a browser sign-in with a single-shot timer: present starts it once the browser was
 * opened, expiry cancels the sign-in, and dismiss stops it.
 */
#include "system_browser_login.h"

#include <QDesktopServices>

SystemBrowserLogin::SystemBrowserLogin(std::chrono::milliseconds timeout, QObject* parent)
    : BrowserLogin(parent)
{
    timeout_.setSingleShot(true);
    timeout_.setInterval(timeout);
    connect(&timeout_, &QTimer::timeout, this, &BrowserLogin::cancel);
}

void SystemBrowserLogin::takeCallback(const QString& url)
{
    // BrowserLogin drops a result that no sign-in waits for.
    finish(QUrl(url, QUrl::StrictMode));
}

bool SystemBrowserLogin::present(const QUrl& url)
{
    // On failure the timer stays idle, so no timeout follows.
    if (!QDesktopServices::openUrl(url)) {
        return false;
    }
    timeout_.start();
    return true;
}

void SystemBrowserLogin::dismiss()
{
    timeout_.stop();
}
