/*
 * Resolves an icon name to a drawable icon and renders it for QML image URLs. A request reaches
 * the provider, which splits the id into a name and an optional colour, looks the icon up and
 * paints it into a fresh image. The lookup searches one constant table and prefers the desktop
 * theme's icon to the drawing in the program's resources.
 */
#include "symbols.h"

#include <QPainter>
#include <array>

namespace {

using Symbols::Symbol;

// Rows that leave out the fourth value are tinted by default; the first row alone opts out. Lookup
// is a linear search that returns the first match, so names should stay unique.
const std::array table = {
    Symbol{u"norvvault", u"norvvault", u"norvvault.svg", false},
    Symbol{u"lock.shield", u"security-high-symbolic", u"lock-shield.svg"},
    Symbol{u"person.crop.circle.badge.checkmark", u"avatar-default-symbolic", u"person-badge.svg"},
    Symbol{u"lock.fill", u"changes-prevent-symbolic", u"lock-fill.svg"},
    Symbol{u"lock", u"system-lock-screen-symbolic", u"lock.svg"},
    Symbol{u"key", u"dialog-password-symbolic", u"key.svg"},
    Symbol{u"lock.trianglebadge.exclamationmark", u"dialog-warning-symbolic", u"lock-warning.svg"},
    Symbol{u"folder.badge.plus", u"folder-new-symbolic", u"folder-plus.svg"},
    Symbol{u"plus", u"list-add-symbolic", u"plus.svg"},
    Symbol{u"ellipsis", u"view-more-horizontal-symbolic", u"ellipsis.svg"},
    Symbol{u"magnifyingglass", u"edit-find-symbolic", u"magnifyingglass.svg"},
    Symbol{u"xmark.circle.fill", u"edit-clear-symbolic", u"xmark-circle-fill.svg"},
    Symbol{u"line.3.horizontal.decrease", u"view-filter-symbolic", u"filter.svg"},
    Symbol{u"menu.indicator", u"pan-down-symbolic", u"menu-indicator.svg"},
    Symbol{u"checkmark", u"object-select-symbolic", u"checkmark.svg"},
    Symbol{u"checkmark.circle", u"emblem-ok-symbolic", u"checkmark-circle.svg"},
    Symbol{u"tray", u"mail-inbox-symbolic", u"tray.svg"},
    Symbol{u"info.circle", u"dialog-information-symbolic", u"info-circle.svg"},
    Symbol{u"chevron.left", u"go-previous-symbolic", u"chevron-left.svg"},
    Symbol{u"chevron.right", u"go-next-symbolic", u"chevron-right.svg"},
    Symbol{u"eye", u"view-reveal-symbolic", u"eye.svg"},
    Symbol{u"eye.slash", u"view-conceal-symbolic", u"eye-slash.svg"},
    Symbol{u"document.on.document", u"edit-copy-symbolic", u"copy.svg"},
    Symbol{u"dice", u"media-playlist-shuffle-symbolic", u"dice.svg"},
};

} // namespace

std::span<const Symbol> Symbols::all()
{
    return table;
}

const Symbol* Symbols::find(QStringView name)
{
    for (const Symbol& symbol : table) {
        if (symbol.name == name) {
            return &symbol;
        }
    }
    return nullptr;
}

QString Symbols::fallbackPath(const Symbol& symbol)
{
    return QStringLiteral(":/qt/qml/NORVVault/Ui/icons/") + symbol.fallback.toString();
}

QIcon Symbols::icon(QStringView name)
{
    const Symbol* symbol = find(name);
    if (!symbol) {
        return {};
    }
    return QIcon::fromTheme(symbol->themeName.toString(), QIcon(fallbackPath(*symbol)));
}

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // For "lock.fill/FF0000" the slash is at 9: the name is "lock.fill" and the colour is read
    // from "#FF0000". Without a slash the whole id is the name and no tint applies.
    const qsizetype slash = id.indexOf(u'/');
    const QStringView name = slash < 0 ? QStringView(id) : QStringView(id).left(slash);
    const QSize pixels = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(16, 16);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Clearing it also means that an unknown name, whose icon
    // is null, yields a transparent image.
    image.fill(Qt::transparent);
    const QIcon icon = Symbols::icon(name);
    {
        // The inner scope ends the painter before the image is returned.
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
        const QColor tint = slash < 0 ? QColor() : QColor(QStringLiteral("#") + id.mid(slash + 1));
        if (tint.isValid()) {
            // SourceIn keeps the alpha already painted and replaces the colour, so the fill
            // recolours the icon's shape and leaves the background transparent. Colour text that
            // does not parse skips this step.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        }
    }
    if (size) {
        *size = pixels;
    }
    return image;
}
