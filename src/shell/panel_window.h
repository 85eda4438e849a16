#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

// The floating panel: a frameless, always-on-top tool window of 390 x 490 (larger when the desktop's text
// is, see DesktopText) titled "NORV Vault" that hosts the panel's QML root view, VaultView. The window is
// made once and reused; the root view is made fresh for every showing and thrown away when the panel hides,
// together with everything typed into it.
//
// VaultView's controls take longer to load than the rest of the launch: the first showing gets the launch
// view (which looks like the starting screen); once the window's first frame is on screen, VaultView loads
// in the background and replaces the launch view.
class PanelWindow : public QQuickWindow {
    Q_OBJECT

public:
    static constexpr QSize panelSize{390, 490};

    PanelWindow();
    ~PanelWindow() override;

    // Makes Qt Quick draw the panel with its software renderer, unless QT_QUICK_BACKEND asks for another.
    // Call before the first window is made. A panel of text and symbols needs no GPU, and on a desktop
    // without one the OpenGL path brings in a software rasteriser that keeps some 80 MB resident for as
    // long as the program runs, hidden or not; the software renderer also shows the first frame sooner.
    static void useSoftwareRenderer();

    // Makes a new root view with `properties` as its initial (required) properties, or the launch view
    // until the root view is loaded. Null when neither can be made.
    QQuickItem* createContent(const QVariantMap& properties);
    // Throws the content away, if there is one.
    void clearContent();
    QQuickItem* content() const { return content_; }
    // Whether the content is the root view rather than the launch view.
    bool contentLoaded() const { return content_ && content_ != launchView_; }

signals:
    // The root view's sign-in button was pressed.
    void signInRequested();

private:
    QQuickItem* adopt(QObject* made);
    void replaceLaunchView();

    QQmlEngine engine_;
    QQmlComponent launchComponent_;
    QQmlComponent component_;
    QPointer<QQuickItem> content_;
    QPointer<QQuickItem> launchView_;
    QVariantMap properties_;
};
