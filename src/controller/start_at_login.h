#pragma once

#include <QObject>

// Whether the program starts when the user logs in to the desktop, as the panel's menu offers it. The
// desktop's autostart mechanism implements it.
class StartAtLogin : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    using QObject::QObject;

    virtual bool enabled() const = 0;
    // Returns false, and leaves the setting as it was, when the change could not be made.
    Q_INVOKABLE virtual bool setEnabled(bool enabled) = 0;

signals:
    void enabledChanged();
};
