#pragma once

// Ports of the controller for benchmarks that restore a signed-in session and never show a browser or
// touch the clipboard.
#include "controller/browser_login.h"
#include "controller/clipboard.h"

struct NoBrowser : BrowserLogin {
    bool present(const QUrl&) override { return false; }
};

struct NoClipboard : Clipboard {
    bool put(const QString&, bool) override { return false; }
    bool holdsOwnValue() const override { return false; }
    void clear() override {}
    void clearSelection() override {}
};
