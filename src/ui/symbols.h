#pragma once

#include <QIcon>
#include <QQuickImageProvider>
#include <QStringView>
#include <span>

// The panel's icons, named as the screens name them ("lock.fill", "magnifyingglass"), in one table with the
// freedesktop icon-theme name each stands for and the program's own drawing used when the desktop's theme
// has no icon of that name.
namespace Symbols {

struct Symbol {
    QStringView name;
    QStringView themeName;
    // File name under the module's icons folder.
    QStringView fallback;
    // Drawn in one colour that the panel chooses; otherwise in the icon's own colours.
    bool tinted = true;
};

std::span<const Symbol> all();
const Symbol* find(QStringView name);
// The theme's icon, else the program's own; a null icon for a name that is not in the table.
QIcon icon(QStringView name);
// The program's own drawing of the symbol.
QString fallbackPath(const Symbol& symbol);

} // namespace Symbols

// Serves "image://symbol/NAME" (the icon's own colours) and "image://symbol/NAME/RRGGBB" or
// ".../AARRGGBB" (tinted with that colour), at the requested size in pixels.
class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
