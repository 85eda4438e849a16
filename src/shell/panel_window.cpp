/*
 * Hosts one QML view at a time in a reusable window. createContent() makes the launch view while
 * the root component is still loading and the root view afterwards. The first swapped frame starts
 * that loading, and its end calls replaceLaunchView(), which swaps the views with the remembered
 * properties. Both kinds of view pass through adopt() and leave through clearContent().
 */
#include "panel_window.h"

#include "ui/desktop_text.h"
#include "ui/register_ui.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(panelLog, "der.orezuzira.vadoz.aro.panel")

} // namespace

PanelWindow::PanelWindow()
    : launchComponent_(&engine_)
    , component_(&engine_)
{
    registerUi(engine_);
    launchComponent_.loadUrl(launchViewUrl);
    connect(&component_, &QQmlComponent::statusChanged, this, &PanelWindow::replaceLaunchView);
    // The root view loads on another thread, but it would still compete with the first frame for the
    // processor.
    connect(
        this, &QQuickWindow::frameSwapped, this,
        [this] { component_.loadUrl(vaultViewUrl, QQmlComponent::Asynchronous); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QStringLiteral("NORV Vault"));
    const QSize size = DesktopText::grown(panelSize);
    resize(size);
    // Equal minimum and maximum sizes keep the panel from being resized.
    setMinimumSize(size);
    setMaximumSize(size);
}

void PanelWindow::useSoftwareRenderer()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

PanelWindow::~PanelWindow()
{
    // The view belongs to the engine, which goes before the window does.
    delete content_;
}

QQuickItem* PanelWindow::createContent(const QVariantMap& properties)
{
    clearContent();
    // Kept so that replaceLaunchView() can make the root view with the same properties.
    properties_ = properties;
    // A component that has not begun loading counts as not ready too. After an error the code goes
    // on, so that the failure is logged below and null is returned.
    if (!component_.isReady() && !component_.isError()) {
        launchView_ = adopt(launchComponent_.create());
        return launchView_;
    }
    QQuickItem* view = adopt(component_.createWithInitialProperties(properties));
    if (view) {
        // The signal is declared in QML and has no C++ member to point to, hence the connection by
        // name.
        connect(view, SIGNAL(signInRequested()), this, SIGNAL(signInRequested()));
    } else {
        qCWarning(panelLog) << "The panel's content cannot be made:" << component_.errorString();
    }
    return view;
}

QQuickItem* PanelWindow::adopt(QObject* made)
{
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        // Made, but not a visual item, or null, for which delete does nothing.
        delete made;
        return nullptr;
    }
    // Keeps the QML engine's garbage collector from deleting an item that this window deletes
    // itself.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(contentItem());
    item->setSize(size());
    content_ = item;
    return item;
}

void PanelWindow::replaceLaunchView()
{
    if (component_.isError()) {
        qCWarning(panelLog) << "The panel's content cannot be loaded:" << component_.errorString();
    }
    // If the panel was hidden while loading, content_ is null and nothing is made; the next
    // showing gets the root view directly.
    if (component_.isReady() && launchView_ && content_ == launchView_) {
        createContent(properties_);
    }
}

void PanelWindow::clearContent()
{
    if (!content_) {
        return;
    }
    QQuickItem* item = content_;
    // Cleared at once, so content() is null even though the item itself is deleted later.
    content_ = nullptr;
    item->setParentItem(nullptr);
    // Later, so that a hide asked for by the view's own handler does not delete it under that handler.
    item->deleteLater();
    engine_.collectGarbage();
}
