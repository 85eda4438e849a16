#include "desktop.h"

#include "backend/web_vault_url.h"
#include "bundle/resource_bundle.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QKeySequence>

QString Desktop::fixedFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QUrl Desktop::webVaultUrl()
{
    static const QUrl url = WebVaultUrl::read(ResourceBundle::main()).value_or(QUrl());
    return url;
}

QString Desktop::quitShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Q).toString(QKeySequence::NativeText);
}

void Desktop::openUrl(const QUrl& url) const
{
    if (url.scheme() == u"https") {
        QDesktopServices::openUrl(url);
    }
}

void Desktop::quit() const
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
