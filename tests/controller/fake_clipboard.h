#pragma once

#include "controller/clipboard.h"

#include <optional>

// A clipboard that remembers what it holds and who wrote it last.
struct FakeClipboard : Clipboard {
    struct Content {
        QString value;
        bool secret = false;
        bool ours = false;
    };

    std::optional<Content> content;
    // What this program last selected, as the primary selection holds it.
    std::optional<QString> selection;
    bool refuses = false;

    bool put(const QString& value, bool secret) override
    {
        if (refuses) {
            content.reset();
            return false;
        }
        content = Content{value, secret, true};
        return true;
    }
    bool holdsOwnValue() const override { return content && content->ours; }
    void clear() override { content.reset(); }
    void clearSelection() override { selection.reset(); }

    void copiedElsewhere(const QString& value) { content = Content{value, false, false}; }
};
