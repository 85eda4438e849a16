#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

// The floating panel: a frameless, always-on-top tool window of 390 x 490 titled "NORV Vault" that hosts
// the panel's QML root view, VaultView. The window is made once and reused; the root view is made fresh for
// every showing and thrown away when the panel hides, together with everything typed into it.
class PanelWindow : public QQuickWindow {
    Q_OBJECT

public:
    static constexpr QSize panelSize{390, 490};

    PanelWindow();
    ~PanelWindow() override;

    // Makes a new root view with `properties` as its initial (required) properties. Null when the
    // component cannot be made.
    QQuickItem* createContent(const QVariantMap& properties);
    // Throws the root view away, if there is one.
    void clearContent();
    QQuickItem* content() const { return content_; }

private:
    QQmlEngine engine_;
    QQmlComponent component_;
    QPointer<QQuickItem> content_;
};
