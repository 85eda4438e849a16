// The texts of every key in every language offered, the fallback to English, that the program uses only
// keys the tables have, and the desktop entry's description in every language.
#include "controller/issue_keys.h"
#include "translation_tables.h"
#include "ui/translations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString sourceDir = QStringLiteral(UI_SOURCE_DIR);
using TranslationTables::languages;

// A table that cannot be read arrives empty, which is reported here; the check is not fatal, so
// the caller goes on with the empty table.
QMap<QString, QString> table(const std::string& language)
{
    const QMap<QString, QString> texts = TranslationTables::texts(language);
    EXPECT_FALSE(texts.isEmpty()) << language;
    return texts;
}

// The format arguments of `text` ("%1", "%2"), in order.
QStringList arguments(const QString& text)
{
    QStringList found;
    const QRegularExpression argument(QStringLiteral("%[0-9]+"));
    for (const QRegularExpressionMatch& match : argument.globalMatch(text)) {
        found << match.captured();
    }
    // Sorted because a translation may put its arguments in another order: "%2 of %1" and "%1: %2"
    // both give %1, %2. Repeats are kept, so an argument used twice must be used twice in both
    // texts.
    found.sort();
    return found;
}

// Every key the panel's QML passes to qsTrId and the shell's C++ to qtTrId.
QSet<QString> keysInSources()
{
    QSet<QString> keys;
    // Finds only calls whose sole argument is a literal key; a key held in a constant or variable
    // has to be added by the caller.
    const QRegularExpression call(QStringLiteral(R"re(q[st]TrId\("([^"]+)"\))re"));
    for (const auto& [folder, pattern] :
         {std::pair{sourceDir, QStringLiteral("*.qml")},
          std::pair{sourceDir + QStringLiteral("/../shell"), QStringLiteral("*.cpp")}}) {
        // Looks at the files directly in the folder, not in folders below it.
        QDirIterator files(folder, {pattern});
        while (files.hasNext()) {
            QFile file(files.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : call.globalMatch(text)) {
                keys.insert(match.captured(1));
            }
        }
    }
    return keys;
}

// The installed language is shared by the whole process, so English is put back after each test,
// whatever the test installed. The leading :: in the calls is needed because this fixture has the
// same name as the program's own Translations.
class Translations : public testing::Test {
protected:
    ~Translations() override { ::Translations::install(QLocale(QLocale::English)); }
};

TEST_F(Translations, TheLanguagesOffered)
{
    const std::vector<std::string> expected{"de", "en", "es",    "fr", "it",   "ja",
                                            "nl", "pl", "pt_BR", "sv", "zh_CN"};
    EXPECT_EQ(languages(), expected);
    // The exact number of keys, to be changed along with the tables whenever a key is added or
    // removed.
    EXPECT_EQ(table("en").size(), 76);
}

// Runs each test once per language, with that language installed before the body starts. The
// tables are read straight from the sources, independently of what is installed, so the two can be
// compared.
class EachLanguage : public Translations, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { ::Translations::install(TranslationTables::locale(GetParam())); }

    const QMap<QString, QString> english = table("en");
    const QMap<QString, QString> own = table(GetParam());
};

TEST_P(EachLanguage, HasTheKeysOfEnglish)
{
    // A QMap hands out its keys sorted, so the order of the messages in the files does not matter.
    EXPECT_EQ(own.keys(), english.keys());
}

TEST_P(EachLanguage, EveryKeyHasItsText)
{
    for (auto key = own.begin(); key != own.end(); ++key) {
        EXPECT_FALSE(key.value().isEmpty()) << key.key().toStdString();
        // Comparing with the language's own table shows that the lookup did not fall back to
        // English or to nothing.
        EXPECT_EQ(::Translations::text(key.key()), key.value()) << key.key().toStdString();
    }
}

TEST_P(EachLanguage, KeepsTheFormatArgumentsAndTheProductName)
{
    for (auto key = english.begin(); key != english.end(); ++key) {
        // A key missing here gives an empty text, which then fails below wherever the English one
        // has arguments or the name.
        const QString text = own.value(key.key());
        EXPECT_EQ(arguments(text), arguments(key.value()))
            << key.key().toStdString() << ": " << text.toStdString();
        EXPECT_EQ(text.count(u"NORV Vault"), key.value().count(u"NORV Vault"))
            << key.key().toStdString() << ": " << text.toStdString();
    }
    EXPECT_TRUE(::Translations::text("updates.installed").arg("1.2.3").contains("1.2.3"));
}

TEST_P(EachLanguage, DesktopEntryDescribesTheProgramInIt)
{
    // English has no [en] lines to look for: its texts stand under the plain keys.
    if (GetParam() == "en") {
        GTEST_SKIP() << "the entry's own texts";
    }
    const QStringList entries = QDir(sourceDir + QStringLiteral("/../../resources")).entryList({"*.desktop"});
    ASSERT_EQ(entries.size(), 1);
    QFile file(sourceDir + QStringLiteral("/../../resources/") + entries.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const QString language = QString::fromStdString(GetParam());
    for (const QString& key : {QStringLiteral("GenericName"), QStringLiteral("Comment")}) {
        const QString prefix = QStringLiteral("%1[%2]=").arg(key, language);
        // A line such as Comment[de]= with nothing after it is not counted, and a key given twice
        // fails as well, since exactly one is expected.
        const auto given = std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(prefix) && line.size() > prefix.size();
        });
        EXPECT_EQ(given, 1) << prefix.toStdString();
    }
}

// The list comes from the folder, so a new translation file gets its own runs without a change
// here. The language code serves as the test name's suffix, which may hold only letters, digits
// and underscores, as pt_BR does.
INSTANTIATE_TEST_SUITE_P(Tables, EachLanguage, testing::ValuesIn(languages()),
                         [](const auto& info) { return info.param; });

TEST_F(Translations, LanguageFollowsTheLocale)
{
    // A region without its own table takes the language's (de_AT reads de), but zh_TW must not get
    // the zh_CN texts; it falls back to English, as does Finnish, which is not offered.
    const std::pair<const char*, QString> cases[]{
        {"de_AT", "Entsperren"}, {"fr_CA", "Déverrouiller"}, {"pt_BR", "Desbloquear"},
        {"ja_JP", "ロック解除"}, {"zh_CN", "解锁"},          {"zh_TW", "Unlock"},
        {"fi_FI", "Unlock"},     {"en_GB", "Unlock"},
    };
    for (const auto& [locale, text] : cases) {
        ::Translations::install(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(::Translations::text("unlock.action"), text) << locale;
        // Qt's own lookup, which QML uses through qsTrId, must agree with the direct one.
        EXPECT_EQ(qtTrId("unlock.action"), text) << locale;
    }
}

TEST_F(Translations, UnknownKeyIsNeverShownAsItIs)
{
    ::Translations::install(QLocale("de_DE"));
    // qtTrId would hand back the key itself when it finds no text; this lookup gives an empty
    // string instead.
    EXPECT_EQ(::Translations::text("error.unheardOf"), "");
    EXPECT_EQ(::Translations::text(""), "");
}

TEST_F(Translations, ProgramUsesOnlyKnownKeys)
{
    const QMap<QString, QString> english = table("en");
    QSet<QString> used = keysInSources();
    // Guards against a scan that finds next to nothing and so would let the loop below pass.
    EXPECT_GT(used.size(), 50);
    // These keys are constants, which the scan for literals cannot see, so a new issue key has to
    // be listed here to be checked.
    for (const QString* issue :
         {&IssueKey::configuration, &IssueKey::crypto, &IssueKey::keychain, &IssueKey::session,
          &IssueKey::access, &IssueKey::unlock, &IssueKey::signIn, &IssueKey::network, &IssueKey::signOut,
          &IssueKey::invalidItem, &IssueKey::createForbidden, &IssueKey::keyChanged, &IssueKey::save,
          &IssueKey::saveCategory, &IssueKey::clipboard}) {
        used.insert(*issue);
    }
    // Checked in one direction only: a key in the tables that nothing uses is not reported.
    for (const QString& key : used) {
        EXPECT_TRUE(english.contains(key)) << key.toStdString();
    }
}

} // namespace
