/*
 * Loads the panel's QML into a window, lets tests find and operate its items, and collects the
 * warnings it prints. The constructor resets the collected warnings, hands the model and the
 * updates to the view, and returns only when the window is exposed and settled. Lookups walk the
 * item tree from the window's content item, and input goes through the window as a user's would,
 * followed by settle() so that the next lookup sees the result. The warnings and the message
 * handler are shared by the whole process, so they belong to the host made last.
 */
#include "panel_host.h"

#include "controller/updates.h"
#include "ui/desktop_text.h"
#include "ui/register_ui.h"

#include <QKeyEvent>
#include <QMutex>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>
#include <functional>

namespace {

// Qt may call a message handler from any thread, so the list is touched only under this lock.
QMutex warningsLock;
QStringList collected;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // QML messages name the file they come from; this path part picks out the panel's own and
    // leaves other modules' warnings aside.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(u"NORVVault/Ui")) {
        const QMutexLocker locker(&warningsLock);
        collected << message;
    }
    previousHandler(type, context, message);
}

// Every QQuickItem under `item`, popups' items included (they hang under the window's overlay).
void walk(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    // Parents come before their children, and siblings in child order; this is the order in which
    // the find functions meet their matches.
    visit(item);
    for (QQuickItem* child : item->childItems()) {
        walk(child, visit);
    }
}

} // namespace

QString accessibleName(QObject* item)
{
    // An attached property is resolved by its QML type name, which takes the context of the item.
    return QQmlProperty(item, QStringLiteral("Accessible.name"), qmlContext(item)).read().toString();
}

QString accessibleDescription(QObject* item)
{
    return QQmlProperty(item, QStringLiteral("Accessible.description"), qmlContext(item)).read().toString();
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

bool isShown(const QQuickItem* item)
{
    if (!item || item->width() <= 0 || item->height() <= 0) {
        return false;
    }
    // opacity() is an item's own value: a child at 1 under a parent at 0 is invisible all the
    // same, so each ancestor is asked.
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0) {
            return false;
        }
    }
    return true;
}

PanelHost::PanelHost(VaultModel& model, Updates& updates, const QVariantMap& moreProperties)
    : window_(std::make_unique<QQuickView>())
{
    {
        const QMutexLocker locker(&warningsLock);
        collected.clear();
        // Installed once and left in place for later hosts. A second installation would return
        // collectWarnings itself as the previous handler, which would then call itself without
        // end.
        if (!previousHandler) {
            previousHandler = qInstallMessageHandler(collectWarnings);
        }
    }
    registerUi(*window_->engine());
    QVariantMap properties = moreProperties;
    properties.insert("model", QVariant::fromValue(&model));
    properties.insert("updates", QVariant::fromValue(&updates));
    // Has to precede setSource(), which creates the root object with these values already in
    // place.
    window_->setInitialProperties(properties);
    window_->setResizeMode(QQuickView::SizeRootObjectToView);
    window_->resize(DesktopText::grown({390, 490}));
    window_->setSource(vaultViewUrl);
    if (window_->status() != QQuickView::Ready) {
        QStringList errors;
        for (const QQmlError& error : window_->errors()) {
            errors << error.toString();
        }
        qFatal("VaultView did not load: %s", qPrintable(errors.join(u'\n')));
    }
    window_->show();
    window_->requestActivate();
    if (!QTest::qWaitForWindowExposed(window_.get())) {
        qFatal("the panel's window was not exposed");
    }
    settle();
}

PanelHost::~PanelHost() = default;

QQuickItem* PanelHost::root() const
{
    return window_->rootObject();
}

PanelState& PanelHost::panel() const
{
    return *root()->property("panel").value<PanelState*>();
}

QObject* PanelHost::findObject(const QString& objectName) const
{
    QObject* found = nullptr;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        // The walk cannot be stopped early, so after the first match the remaining visits do
        // nothing.
        if (found) {
            return;
        }
        if (item->objectName() == objectName) {
            // A popup is a QObject but no item, so the walk does not visit it; it is found as a
            // direct child of the item that declares it. Deeper items get a visit of their own.
            found = item;
        } else if (QObject* child = item->findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly)) {
            found = child;
        }
    });
    return found;
}

QQuickItem* PanelHost::find(const QString& objectName) const
{
    return qobject_cast<QQuickItem*>(findObject(objectName));
}

QQuickItem* PanelHost::findVisible(const QString& objectName) const
{
    const QList<QQuickItem*> all = findAllVisible(objectName);
    return all.isEmpty() ? nullptr : all.front();
}

QList<QQuickItem*> PanelHost::findAllVisible(const QString& objectName) const
{
    QList<QQuickItem*> found;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        if (item->objectName() == objectName && isShown(item)) {
            found << item;
        }
    });
    return found;
}

QStringList PanelHost::visibleTexts() const
{
    QStringList texts;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        if (!isShown(item)) {
            return;
        }
        if (item->inherits("QQuickText")) {
            texts << item->property("text").toString();
        } else if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
            texts << item->property("text").toString();
            const QVariant placeholder = item->property("placeholderText");
            // A bare text input has no such property and gives an invalid variant; a text field
            // has one.
            if (placeholder.isValid()) {
                texts << placeholder.toString();
            }
        }
    });
    texts.removeAll(QString());
    return texts;
}

QStringList PanelHost::markupTexts() const
{
    QStringList found;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        // The style gives the placeholders of text fields no format; they show the program's own hints.
        if (item->inherits("QQuickPlaceholderText")) {
            return;
        }
        const QVariant format = item->property("textFormat");
        // A Text item's default format is AutoText, which detects markup, so an item is reported
        // unless its QML asks for PlainText.
        if ((item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) &&
            format.toInt() != Qt::PlainText) {
            found << QStringLiteral("%1 '%2'").arg(item->metaObject()->className(),
                                                   item->property("text").toString());
        }
    });
    return found;
}

QList<QQuickItem*> PanelHost::shownTexts(const QString& text) const
{
    QList<QQuickItem*> found;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        if (item->inherits("QQuickText") && isShown(item) && item->property("text").toString() == text) {
            found << item;
        }
    });
    return found;
}

void PanelHost::settle() const
{
    // Handling one event can post others, such as deferred deletions or binding updates, hence
    // several rounds with a short wait in between.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
    if (QQuickItem* content = window_->contentItem()) {
        // Does pending polish now instead of at the next frame, so positions are current when a
        // click is aimed.
        walk(content, [](QQuickItem* item) { item->ensurePolished(); });
    }
    QCoreApplication::processEvents();
}

void PanelHost::click(QQuickItem* item)
{
    if (!item) {
        qFatal("a click on an item that is not shown");
    }
    // A 40 x 20 item at (100, 50) in the window is clicked at (120, 60).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void PanelHost::openPopup(QQuickItem* opener, const QString& popupName)
{
    click(opener);
    QObject* popup = findObject(popupName);
    Q_ASSERT(popup);
    // `opened` turns true only when the popup's opening transition has ended, which settle() alone
    // may not reach.
    if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 5000)) {
        qFatal("the popup %s did not open", qPrintable(popupName));
    }
    settle();
}

void PanelHost::typeText(const QString& text)
{
    for (const QChar character : text) {
        // The letter 'a' gives 0x41, which is Qt::Key_A, and '7' gives Qt::Key_7. Spaces,
        // punctuation and letters beyond ASCII go as Key_unknown, since a text input inserts the
        // event's text and not its key.
        const Qt::Key key = character.isLetterOrNumber() && character.unicode() < 128
                                ? Qt::Key(character.toUpper().unicode())
                                : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        // Sent to the window, which passes it to the item with the focus; the caller must have
        // placed the focus before.
        QCoreApplication::sendEvent(window_.get(), &press);
        QCoreApplication::sendEvent(window_.get(), &release);
    }
    settle();
}

void PanelHost::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window_.get(), key, modifiers);
    settle();
}

QQuickItem* PanelHost::focusedItem() const
{
    return window_->activeFocusItem();
}

QImage PanelHost::grab()
{
    settle();
    return window_->grabWindow();
}

QStringList PanelHost::warnings() const
{
    const QMutexLocker locker(&warningsLock);
    return collected;
}
