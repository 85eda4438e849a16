#pragma once

#include "controller/clipboard.h"

#include <QMimeData>
#include <QPointer>

// The desktop's clipboard through Qt, on X11 and Wayland. Secret values carry the hint
// "x-kde-passwordManagerHint: secret", which clipboard managers honour by keeping the value out of their
// history. Whether the clipboard still holds our value is told by ownership: Qt keeps the data it offers
// only while this process owns the selection and drops it as soon as another client takes it over.
class SystemClipboard : public Clipboard {
public:
    static inline const QString secretHintType = QStringLiteral("x-kde-passwordManagerHint");

    bool put(const QString& value, bool secret) override;
    bool holdsOwnValue() const override;
    void clear() override;
    void clearSelection() override;

private:
    QPointer<QMimeData> written_;
};
