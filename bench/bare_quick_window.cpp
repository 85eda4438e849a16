// The floor of the launch benchmark: a bare Qt Quick window of the panel's size with one QML rectangle.
#include "first_frame.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(390, 490);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"#f4f5f7\" }", QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        return 1;
    }
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    reportFirstFrame(window);
    window.show();
    return QGuiApplication::exec();
}
