/*
 * Looks icons up by name in the desktop's theme, with the built-in SVG of the same name as
 * fallback.
 */
#include "program_icons.h"

#include <QString>

namespace {

const QString iconName = QStringLiteral("der.orezuzira.vadoz.aro");

QIcon themedOrOwn(const QString& name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
}

} // namespace

QIcon applicationIcon()
{
    return themedOrOwn(iconName);
}

QIcon trayIcon()
{
    return themedOrOwn(iconName + QStringLiteral("-symbolic"));
}
