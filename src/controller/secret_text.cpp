/*
 * Converts QString secrets to UTF-8 through one helper that zeroes the intermediate copy, and
 * wipes the source text where its buffer is not shared.
 */
#include "secret_text.h"

#include <QByteArray>

void wipeIfSoleHolder(QString& text)
{
    // The test must come before data(), which would detach a shared string and wipe only the fresh
    // copy.
    if (!text.isEmpty() && text.isDetached()) {
        VaultCrypto::wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    }
}

namespace {

// What `take` makes of Qt's UTF-8 copy of `text`; the copy is zeroed afterwards.
template <typename Take> auto fromUtf8Copy(const QString& text, Take take)
{
    QByteArray utf8 = text.toUtf8();
    // `take` must return something that owns its bytes, since the view's buffer is zeroed next.
    auto made = take(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    VaultCrypto::wipe(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return made;
}

} // namespace

VaultCrypto::SecretBytes takeSecretUtf8(QString& text)
{
    VaultCrypto::SecretBytes secret = fromUtf8Copy(
        text, [](std::string_view utf8) { return VaultCrypto::SecretBytes(VaultCrypto::asBytes(utf8)); });
    wipeIfSoleHolder(text);
    return secret;
}

std::string secretUtf8(const QString& text)
{
    return fromUtf8Copy(text, [](std::string_view utf8) { return std::string(utf8); });
}
