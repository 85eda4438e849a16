#pragma once

#include "controller/browser_login.h"

#include <QString>
#include <QUrl>

class DevServer;

// A browser that the test steers: it goes through the development backend's identity page as a person
// would, or fails in one of the ways a real browser can.
class TestBrowser : public BrowserLogin {
public:
    enum class Answer {
        pickAccount,  // picks `account` on the identity page
        cancelOnPage, // presses the identity page's cancel button
        userCancels,  // the user gives up the sign-in in the program
        cannotOpen,   // no browser can be started
        stayOpen,     // the page stays open; the test finishes the sign-in itself
    };

    explicit TestBrowser(DevServer& server)
        : server_(server)
    {
    }

    Answer answer = Answer::pickAccount;
    QString account;
    // The authorize URL of the last sign-in, and the callback URL it ended with.
    QUrl opened;
    QUrl callback;

protected:
    bool present(const QUrl& url) override;

private:
    DevServer& server_;
};
