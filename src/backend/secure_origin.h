#pragma once

#include <QUrl>

// Whether `origin` may be sent the API key and the tokens: over https to any host, but over plain http
// only to this machine (127.0.0.0/8, ::1, "localhost"), where the development backend runs, so that
// nothing readable crosses a network.
bool isSecureOrigin(const QUrl& origin);
