#include "panel_window.h"

#include "ui/register_ui.h"

PanelWindow::PanelWindow()
    : component_(&engine_)
{
    registerUi(engine_);
    component_.loadUrl(vaultViewUrl);
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QStringLiteral("NORV Vault"));
    resize(panelSize);
    setMinimumSize(panelSize);
    setMaximumSize(panelSize);
}

PanelWindow::~PanelWindow()
{
    // The view belongs to the engine, which goes before the window does.
    delete content_;
}

QQuickItem* PanelWindow::createContent(const QVariantMap& properties)
{
    clearContent();
    QObject* made = component_.createWithInitialProperties(properties);
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(contentItem());
    item->setSize(panelSize);
    content_ = item;
    return item;
}

void PanelWindow::clearContent()
{
    if (!content_) {
        return;
    }
    QQuickItem* item = content_;
    content_ = nullptr;
    item->setParentItem(nullptr);
    // Later, so that a hide asked for by the view's own handler does not delete it under that handler.
    item->deleteLater();
    engine_.collectGarbage();
}
