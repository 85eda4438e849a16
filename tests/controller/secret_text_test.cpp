/*
 * Keeps a raw pointer to a string's buffer and reads it after the wipe, to show that a sole
 * holder's characters become zero while a shared text stays intact.
 */
#include "controller/secret_text.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool allZero(const QChar* characters, qsizetype size)
{
    return std::all_of(characters, characters + size, [](QChar c) { return c.unicode() == 0; });
}

TEST(SecretText, ATextHeldOnlyHereIsZeroedInPlace)
{
    QString password = QString::fromUtf8("pässwörd-only-here");
    const QChar* buffer = password.constData();
    const qsizetype size = password.size();
    wipeIfSoleHolder(password);
    // An unchanged address shows the string still owns the buffer, so reading it through the old
    // pointer is valid.
    EXPECT_EQ(password.constData(), buffer);
    EXPECT_TRUE(allZero(buffer, size));
}

TEST(SecretText, ATextThatOthersStillHoldIsLeftToThem)
{
    const QString field = QString::fromUtf8("held by the text field");
    // The copy shares the field's buffer, so zeroing it in place would blank both.
    QString copy = field;
    wipeIfSoleHolder(copy);
    EXPECT_EQ(field, QString::fromUtf8("held by the text field"));
    EXPECT_EQ(copy, field);
}

TEST(SecretText, TakenAsUtf8ItLeavesTheSoleCopyZeroed)
{
    // The last sample lies outside the BMP: 4 characters, 8 QChars to be zeroed.
    for (const char* typed : {"correct horse", "pässwörd ✓", "𝔭𝔞𝔰𝔰"}) {
        QString password = QString::fromUtf8(typed);
        const QChar* buffer = password.constData();
        const qsizetype size = password.size();
        const VaultCrypto::SecretBytes secret = takeSecretUtf8(password);
        EXPECT_EQ(secret.text(), typed);
        EXPECT_TRUE(allZero(buffer, size)) << typed;
    }
}

} // namespace
