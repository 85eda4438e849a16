/*
 * Pins down the one-line text in which a later launch speaks to the running instance, and the rule
 * for the callback address it may carry. A line starts with "show" or "callback <url>", may go on
 * with startup-id and activation-token in that order, and ends in one newline. The tests go both
 * ways: encode() followed by decode() must give an equal message, encode() must produce exact
 * bytes, and decode() must give nothing for lines that stray from the form. Sizes are probed at
 * the limit and one character past it.
 */
#include "desktop/instance_message.h"

#include <gtest/gtest.h>

namespace {

const QString callback =
    QStringLiteral("norvvault://auth/callback?code=5a1c9e0f-3d2b-4c7a-8e6f-1b2d3c4e5f6a");

TEST(InstanceMessage, EveryKindSurvivesTheWire)
{
    const QString startupId = QStringLiteral("xdg-open-4711-host-norvvault-0_TIME123456");
    const QString token = QStringLiteral("c2a1f4e6-0b9d-4e3a-9f1c-2d7e8a6b5c40");
    // From no value at all to all three; a value that is absent must come back absent.
    for (const InstanceMessage& message :
         {InstanceMessage{}, InstanceMessage{callback}, InstanceMessage{std::nullopt, {startupId, {}}},
          InstanceMessage{callback, {{}, token}}, InstanceMessage{callback, {startupId, token}}}) {
        const QByteArray line = message.encode();
        EXPECT_TRUE(line.endsWith('\n'));
        EXPECT_LE(line.size(), InstanceMessage::maxSize);
        EXPECT_EQ(InstanceMessage::decode(line), message) << line.toStdString();
    }
    // As earlier versions write them.
    EXPECT_EQ(InstanceMessage{}.encode(), QByteArray("show\n"));
    EXPECT_EQ(InstanceMessage{callback}.encode(), "callback " + callback.toLatin1() + "\n");
    // The order is fixed: address, startup id, token, each set off by a single space.
    EXPECT_EQ((InstanceMessage{callback, {startupId, token}}.encode()),
              "callback " + callback.toLatin1() + " startup-id=" + startupId.toLatin1() +
                  " activation-token=" + token.toLatin1() + "\n");
}

TEST(InstanceMessage, LongestMessageFitsTheLimit)
{
    // The prefix has 10 characters, so the address is exactly maxCallbackSize long.
    const QString longest =
        QStringLiteral("norvvault:") + QString(InstanceMessage::maxCallbackSize - 10, u'x');
    const QString longestId(LaunchActivation::maxSize, u'i');
    const InstanceMessage message{longest, {longestId, longestId}};
    const QByteArray line = message.encode();
    // Equality, not just an upper bound: the fixed parts take 9 + 12 + 18 + 1 = 40 bytes, so
    // maxSize has to be maxCallbackSize + 2 * LaunchActivation::maxSize + 40. Changing a keyword
    // or one of the limits changes this sum.
    EXPECT_EQ(line.size(), InstanceMessage::maxSize);
    EXPECT_EQ(InstanceMessage::decode(line), message);
    // This line and the next are shorter than maxSize, so it is the limit of the single value,
    // passed by one character, that refuses them.
    EXPECT_FALSE(InstanceMessage::decode("callback " + longest.toLatin1() + "x\n"));
    EXPECT_FALSE(InstanceMessage::decode("show startup-id=" + longestId.toLatin1() + "x\n"));
}

TEST(InstanceMessage, AnythingElseIsRefused)
{
    const QByteArray url = callback.toLatin1();
    // Near misses: a missing or doubled newline, other letter case, stray spaces, a foreign
    // scheme, control or non-ASCII characters, empty values, a repeated key, and keys in the wrong
    // order or place.
    for (const QByteArray& line : {QByteArray(),
                                   QByteArray("show"),
                                   QByteArray("show\n\n"),
                                   QByteArray("SHOW\n"),
                                   QByteArray("show \n"),
                                   QByteArray("show\r\n"),
                                   QByteArray("callback\n"),
                                   QByteArray("callback \n"),
                                   "callback " + url,
                                   "callback  " + url + "\n",
                                   "callback " + url + "\n\n",
                                   "callback " + url + " x\n",
                                   "Callback " + url + "\n",
                                   QByteArray("callback https://elsewhere.example/\n"),
                                   QByteArray("callback NORVVAULT://auth/callback?code=1\n"),
                                   QByteArray("callback norvvault://auth/callback?code=1\tx\n"),
                                   QByteArray("callback norvvault://auth/callback?code=\xc3\xa9\n"),
                                   QByteArray("callback norvvault://auth/callback?code=1\0x\n", 43),
                                   "open " + url + "\n",
                                   QByteArray("show startup-id=\n"),
                                   QByteArray("show startup-id=a b\n"),
                                   QByteArray("show startup-id=a\tb\n"),
                                   QByteArray("show startup-id=\xc3\xa9\n"),
                                   QByteArray("show activation-token=t startup-id=s\n"),
                                   QByteArray("show startup-id=s startup-id=s\n"),
                                   QByteArray("show activation-token=t \n"),
                                   QByteArray("startup-id=s show\n"),
                                   "callback " + url + " activation-token=\n",
                                   "callback startup-id=s " + url + "\n"}) {
        EXPECT_FALSE(InstanceMessage::decode(line)) << line.toStdString();
    }
}

TEST(CallbackText, IsAPrintableNorvvaultUrlOfBoundedLength)
{
    EXPECT_TRUE(isCallbackText("norvvault://auth/callback?code=1"));
    EXPECT_TRUE(
        isCallbackText("norvvault://auth/callback?error=access_denied&error_description=Denied%20by%20user"));
    // The prefix alone is enough; nothing has to follow the colon.
    EXPECT_TRUE(isCallbackText("norvvault:"));
    EXPECT_FALSE(isCallbackText(""));
    // The prefix is compared with its case and only at the start, although URL schemes in general
    // ignore case.
    EXPECT_FALSE(isCallbackText("Norvvault://auth/callback?code=1"));
    EXPECT_FALSE(isCallbackText("xnorvvault://auth/callback?code=1"));
    EXPECT_FALSE(isCallbackText("norvvault://auth/callback?code=a b"));
    // 0x7f is the delete character, a control character that lies above the printable ASCII range.
    EXPECT_FALSE(isCallbackText("norvvault://auth/callback?code=\x7f"));
    // 10 characters of prefix and maxCallbackSize - 9 more make maxCallbackSize + 1, one too many.
    EXPECT_FALSE(isCallbackText("norvvault:" + std::string(InstanceMessage::maxCallbackSize - 9, 'x')));
}

} // namespace
