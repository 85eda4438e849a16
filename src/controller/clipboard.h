#pragma once

#include <QString>

// The system clipboard as the copy buttons use it. The controller remembers whether its last value may
// still be there and takes it off again; a value someone else copied in the meantime is left alone.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's content with `value` as plain text; a secret value also carries the hint
    // that keeps clipboard managers from recording it. False when the clipboard refused the value.
    virtual bool put(const QString& value, bool secret) = 0;
    // Whether the clipboard still holds what the last successful put wrote, and nobody has written since.
    virtual bool holdsOwnValue() const = 0;
    // Empties the clipboard.
    virtual void clear() = 0;
    // Gives up the primary selection (the text last selected, which a middle click pastes) when this
    // program holds it: a password revealed and selected in the panel must not outlive its form or the
    // open vault there.
    virtual void clearSelection() = 0;
};
