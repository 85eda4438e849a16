#pragma once

#include "launch_activation.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

// What a later launch hands to the running instance: a sign-in callback URL, or nothing, which asks it
// to show its panel, and what lets the running instance take the focus for it. On the socket it is one
// line, "show" or "callback <url>", then " startup-id=<id>" and " activation-token=<token>" when the launch
// has them, answered by "ok". A line without them, as earlier versions write it, is read as well.
struct InstanceMessage {
    // The longest callback URL that is handed over.
    static constexpr qsizetype maxCallbackSize = 2048;
    // The longest line on the socket, its line feed included.
    static constexpr qsizetype maxSize = (sizeof "callback " - 1) + maxCallbackSize +
                                         (sizeof " startup-id=" - 1) + LaunchActivation::maxSize +
                                         (sizeof " activation-token=" - 1) + LaunchActivation::maxSize + 1;
    static inline const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

    std::optional<QString> callback;
    LaunchActivation activation = {};

    QByteArray encode() const;
    // The message of exactly one line as `encode` writes it; nothing for anything else.
    static std::optional<InstanceMessage> decode(const QByteArray& line);

    bool operator==(const InstanceMessage&) const = default;
};

// Whether `text` can be a callback URL: "norvvault:" (in this letter case) and at most maxCallbackSize
// printable ASCII characters without spaces, as a browser hands over a URL.
bool isCallbackText(std::string_view text);
