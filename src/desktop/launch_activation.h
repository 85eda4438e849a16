#pragma once

#include <QString>
#include <optional>
#include <string_view>

// What the desktop gave a launch to let it take the keyboard focus from the window the user works in: on
// X11 the startup notification id ($DESKTOP_STARTUP_ID), on Wayland the activation token
// ($XDG_ACTIVATION_TOKEN). A later launch hands them to the running instance, whose window is the one to
// come forward.
struct LaunchActivation {
    // The longest id or token that is handed over.
    static constexpr qsizetype maxSize = 256;

    std::optional<QString> startupId;
    std::optional<QString> token;

    // Those of this process's environment that can be handed over (isActivationText).
    static LaunchActivation fromEnvironment();

    bool operator==(const LaunchActivation&) const = default;
};

// Whether `text` can be handed over as a startup id or activation token: 1 to maxSize printable ASCII
// characters without spaces.
bool isActivationText(std::string_view text);
