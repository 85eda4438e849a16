/*
 * Keeps the form's fields as QStrings and converts them to the record's types only when a draft is
 * asked for. The fields share one change signal, so an edit to one of them makes QML read them all
 * again.
 */
#include "draft_editor.h"

#include "controller/secret_text.h"
#include "records/unicode_text.h"

bool DraftEditor::hasTitle() const
{
    return !UnicodeText::trimWhiteSpace(title_.toStdString()).empty();
}

void DraftEditor::reset()
{
    // Cleared directly rather than through the setters, so the form hears of one change instead of
    // six.
    title_.clear();
    username_.clear();
    password_.clear();
    url_.clear();
    notes_.clear();
    categoryId_.clear();
    emit changed();
}

ItemDraft DraftEditor::draft() const
{
    ItemDraft draft{.title = title_.toStdString(),
                    .username = username_.toStdString(),
                    .password = secretUtf8(password_),
                    .url = url_.toStdString(),
                    .notes = notes_.toStdString(),
                    .categoryID = std::nullopt};
    // An empty id must become an absent category, not a category whose id is the empty string.
    if (!categoryId_.isEmpty()) {
        draft.categoryID = categoryId_.toStdString();
    }
    return draft;
}

void DraftEditor::assign(QString& field, const QString& value)
{
    // An equal value stays silent, which ends the round when a text field writes back what it was
    // just given.
    if (field != value) {
        field = value;
        emit changed();
    }
}
