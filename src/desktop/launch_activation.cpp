/*
 * Reads the focus hints from the environment and keeps those that pass the text check.
 */
#include "launch_activation.h"

#include <QByteArray>
#include <algorithm>

namespace {

std::optional<QString> fromVariable(const char* name)
{
    const QByteArray value = qgetenv(name);
    // An unset variable reads as empty and fails this test too, so it ends up absent like an unfit
    // one.
    if (!isActivationText(std::string_view(value.constData(), value.size()))) {
        return std::nullopt;
    }
    return QString::fromLatin1(value);
}

} // namespace

bool isActivationText(std::string_view text)
{
    return !text.empty() && std::ssize(text) <= LaunchActivation::maxSize &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f; });
}

LaunchActivation LaunchActivation::fromEnvironment()
{
    return {fromVariable("DESKTOP_STARTUP_ID"), fromVariable("XDG_ACTIVATION_TOKEN")};
}
