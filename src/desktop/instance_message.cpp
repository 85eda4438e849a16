#include "instance_message.h"

#include <algorithm>

namespace {

const QByteArray show = QByteArrayLiteral("show\n");
const QByteArray callbackPrefix = QByteArrayLiteral("callback ");

} // namespace

bool isCallbackText(std::string_view text)
{
    return text.starts_with("norvvault:") && std::ssize(text) <= InstanceMessage::maxCallbackSize &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f; });
}

QByteArray InstanceMessage::encode() const
{
    return callback ? callbackPrefix + callback->toLatin1() + '\n' : show;
}

std::optional<InstanceMessage> InstanceMessage::decode(const QByteArray& line)
{
    if (line == show) {
        return InstanceMessage{};
    }
    if (!line.startsWith(callbackPrefix) || !line.endsWith('\n')) {
        return std::nullopt;
    }
    const QByteArray url = line.mid(callbackPrefix.size(), line.size() - callbackPrefix.size() - 1);
    if (!isCallbackText(std::string_view(url.constData(), url.size()))) {
        return std::nullopt;
    }
    return InstanceMessage{QString::fromLatin1(url)};
}
