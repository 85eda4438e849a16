/*
 * Records the requested URL, then plays out the preset answer.
 */
#include "test_browser.h"

#include "backend/dev_server.h"

#include <QTimer>

bool TestBrowser::present(const QUrl& url)
{
    opened = url;
    switch (answer) {
    case Answer::cannotOpen:
        return false;
    case Answer::stayOpen:
        return true;
    case Answer::userCancels:
        // The zero timer delivers the outcome from the event loop, after present() has returned;
        // with `this` as context it is dropped if the browser is destroyed first.
        QTimer::singleShot(0, this, [this] { cancel(); });
        return true;
    case Answer::cancelOnPage:
        QTimer::singleShot(0, this, [this, url] { finish(QUrl(server_.cancelSignIn(url))); });
        return true;
    case Answer::pickAccount:
        QTimer::singleShot(0, this, [this, url] {
            callback = QUrl(server_.signIn(url, account));
            finish(callback);
        });
        return true;
    }
    return false;
}
