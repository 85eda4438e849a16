#pragma once

#include "ui/panel_state.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <memory>
#include <ostream>

class Updates;

// A VaultView in a window of its own, 390 x 490, made the way the program's panel makes it: for tests and
// screenshots. Collects the warnings that the panel's QML prints.
class PanelHost {
public:
    PanelHost(VaultModel& model, Updates& updates, const QVariantMap& moreProperties = {});
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    QQuickView& window() { return *window_; }
    QQuickItem* root() const;
    PanelState& panel() const;

    // The first item or object named `objectName`, visible or not, popups included; null when none.
    QObject* findObject(const QString& objectName) const;
    QQuickItem* find(const QString& objectName) const;
    // The same, among visible items only.
    QQuickItem* findVisible(const QString& objectName) const;
    // All visible items named `objectName`, in tree order.
    QList<QQuickItem*> findAllVisible(const QString& objectName) const;
    // The texts of every visible text item and text field (placeholders included).
    QStringList visibleTexts() const;
    // Every text item, shown or not, popups included, that would read its text as markup, as "Type 'text'";
    // text fields' placeholders aside. The panel draws the texts of the vault as they are: there should be
    // none.
    QStringList markupTexts() const;
    // The shown text items whose text is exactly `text`.
    QList<QQuickItem*> shownTexts(const QString& text) const;

    // Lets bindings, layouts and polishing catch up.
    void settle() const;
    void click(QQuickItem* item);
    // Clicks `opener` and waits until the popup `popupName` has opened (its items take clicks only then).
    void openPopup(QQuickItem* opener, const QString& popupName);
    void typeText(const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QQuickItem* focusedItem() const;
    QImage grab();

    // Warnings that the panel's QML printed since the host was made.
    QStringList warnings() const;

private:
    std::unique_ptr<QQuickView> window_;
};

// What a screen reader is told about `item`: the attached Accessible properties.
QString accessibleName(QObject* item);
QString accessibleDescription(QObject* item);

// Readable texts in test failures.
void PrintTo(const QString& text, std::ostream* out);

// Whether `item` and all its ancestors are visible and it has some size.
bool isShown(const QQuickItem* item);
