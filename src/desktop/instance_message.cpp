/*
 * Turns a launch's message into one line of text and back. Encoding joins the command and the
 * optional fields with single spaces; decoding splits at them and walks the words with one
 * iterator, which has to reach the end. Both sides rely on the same field order, startup id before
 * token.
 */
#include "instance_message.h"

#include <QList>
#include <algorithm>

namespace {

const QByteArray show = QByteArrayLiteral("show");
const QByteArray callbackWord = QByteArrayLiteral("callback");
const QByteArray startupIdPrefix = QByteArrayLiteral("startup-id=");
const QByteArray tokenPrefix = QByteArrayLiteral("activation-token=");

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

QByteArray field(const QByteArray& prefix, const std::optional<QString>& value)
{
    // The leading space belongs to the field, so an absent value adds nothing, not even a
    // separator.
    return value ? ' ' + prefix + value->toLatin1() : QByteArray();
}

// Reads the optional field `prefix` at `word`, moving past it. False when the word has the prefix but not
// a valid value.
bool readField(const QByteArray& prefix, QList<QByteArray>::const_iterator& word,
               QList<QByteArray>::const_iterator end, std::optional<QString>& value)
{
    // A word with another prefix stays where it is, for the next field or the final end check to
    // judge.
    if (word == end || !word->startsWith(prefix)) {
        return true;
    }
    const QByteArray text = word->mid(prefix.size());
    if (!isActivationText(view(text))) {
        return false;
    }
    value = QString::fromLatin1(text);
    ++word;
    return true;
}

} // namespace

bool isCallbackText(std::string_view text)
{
    return text.starts_with("norvvault:") && std::ssize(text) <= InstanceMessage::maxCallbackSize &&
           std::ranges::all_of(text, [](char c) { return c > ' ' && c < 0x7f; });
}

QByteArray InstanceMessage::encode() const
{
    return (callback ? callbackWord + ' ' + callback->toLatin1() : show) +
           field(startupIdPrefix, activation.startupId) + field(tokenPrefix, activation.token) + '\n';
}

std::optional<InstanceMessage> InstanceMessage::decode(const QByteArray& line)
{
    if (!line.endsWith('\n')) {
        return std::nullopt;
    }
    // Splitting gives at least one word even for a bare line feed, so the first dereference is
    // valid. A doubled space gives an empty word, which no branch accepts.
    const QList<QByteArray> words = line.chopped(1).split(' ');
    auto word = words.cbegin();
    InstanceMessage message;
    if (*word == callbackWord) {
        ++word;
        if (word == words.cend() || !isCallbackText(view(*word))) {
            return std::nullopt;
        }
        message.callback = QString::fromLatin1(*word++);
    } else if (*word++ != show) {
        return std::nullopt;
    }
    // With the token first, the startup id reader skips it, the token reader takes it, and the
    // leftover startup id fails the end check.
    if (!readField(startupIdPrefix, word, words.cend(), message.activation.startupId) ||
        !readField(tokenPrefix, word, words.cend(), message.activation.token) || word != words.cend()) {
        return std::nullopt;
    }
    return message;
}
