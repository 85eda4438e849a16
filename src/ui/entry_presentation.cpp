/*
 * Turns a stored entry into the strings and maps that QML can read. The subtitle leaves out empty
 * parts, while the details map has the same keys for every entry, with empty values where there is
 * nothing to show, so QML can read a key without testing for it.
 */
#include "entry_presentation.h"

#include "records/unicode_text.h"

#include <QVariantList>

namespace {

bool blank(const std::string& text)
{
    return UnicodeText::trimWhiteSpace(text).empty();
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

QString EntryPresentation::subtitle(const VaultEntry& entry)
{
    QStringList parts;
    if (!entry.content.username.empty()) {
        parts << text(entry.content.username);
    }
    // The category can be absent or present with an empty name; both are left out, so "admin"
    // without a category reads "admin" with no separator after it.
    if (entry.category && !entry.category->empty()) {
        parts << text(*entry.category);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QVariantMap EntryPresentation::details(const VaultEntry& entry)
{
    const VaultEntry::Content& content = entry.content;
    QVariantList fields;
    QVariantList descriptions;
    for (const VaultEntry::Content::Field& field : content.fields) {
        // Custom fields are kept even when blank, but a blank description is dropped.
        if (!field.isDescription()) {
            fields.append(QVariantMap{
                {"name", text(field.name)}, {"value", text(field.value)}, {"secret", field.secret}});
        } else if (!blank(field.value)) {
            descriptions.append(QVariantMap{{"value", text(field.value)}, {"secret", field.secret}});
        }
    }
    // White space only decides whether the notes count as empty; notes with other text keep their
    // leading and trailing spaces.
    return {
        {"id", text(entry.id)},
        {"title", text(content.title)},
        {"category", entry.category ? text(*entry.category) : QString()},
        {"username", text(content.username)},
        {"password", text(content.password)},
        {"url", text(content.url)},
        {"fields", fields},
        {"notes", blank(content.notes) ? QString() : text(content.notes)},
        {"descriptions", descriptions},
    };
}
