#pragma once

#include <QString>
#include <QUuid>
#include <optional>

// Only the 36-character hyphenated form, in either letter case; QUuid alone would also take braces.
std::optional<QUuid> parseUuid(const QString& text);

// The 36-character hyphenated form in lower case.
QString uuidText(const QUuid& uuid);
