#pragma once

#include "records/item_draft.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The item being composed in the new-item form, field by field as the form edits it. An empty
// `categoryId` stands for an uncategorized item.
class DraftEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by PanelState.")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY changed)
    // The title holds more than white space, so the form may offer to save.
    Q_PROPERTY(bool hasTitle READ hasTitle NOTIFY changed)

public:
    using QObject::QObject;

    const QString& title() const { return title_; }
    const QString& username() const { return username_; }
    const QString& password() const { return password_; }
    const QString& url() const { return url_; }
    const QString& notes() const { return notes_; }
    const QString& categoryId() const { return categoryId_; }
    bool hasTitle() const;

    void setTitle(const QString& value) { assign(title_, value); }
    void setUsername(const QString& value) { assign(username_, value); }
    void setPassword(const QString& value) { assign(password_, value); }
    void setUrl(const QString& value) { assign(url_, value); }
    void setNotes(const QString& value) { assign(notes_, value); }
    void setCategoryId(const QString& value) { assign(categoryId_, value); }

    // Empty texts and no category.
    void reset();
    // What the controller is asked to create: every field as typed.
    ItemDraft draft() const;

signals:
    void changed();

private:
    void assign(QString& field, const QString& value);

    QString title_;
    QString username_;
    QString password_;
    QString url_;
    QString notes_;
    QString categoryId_;
};
