#include "secret_text.h"

#include <QByteArray>

void wipeIfSoleHolder(QString& text)
{
    if (!text.isEmpty() && text.isDetached()) {
        VaultCrypto::wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    }
}

VaultCrypto::SecretBytes takeSecretUtf8(QString& text)
{
    QByteArray utf8 = text.toUtf8();
    VaultCrypto::SecretBytes secret(VaultCrypto::asBytes(std::string_view(utf8.constData(), utf8.size())));
    VaultCrypto::wipe(utf8.data(), static_cast<std::size_t>(utf8.size()));
    wipeIfSoleHolder(text);
    return secret;
}

std::string secretUtf8(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    std::string copy(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    VaultCrypto::wipe(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return copy;
}
