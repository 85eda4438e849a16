// The texts of every key in English and German, the fallback to English, and that the panel's QML and the
// controller use only keys the tables have.
#include "controller/issue_keys.h"
#include "ui/translations.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString sourceDir = QStringLiteral(UI_SOURCE_DIR);

// The keys and texts of one translation source file.
QMap<QString, QString> table(const QString& language)
{
    QFile file(sourceDir + "/translations/norvvault_" + language + ".ts");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> texts;
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"message") {
            id = xml.attributes().value("id").toString();
        } else if (xml.name() == u"translation") {
            texts.insert(id, xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// Every key the panel's QML passes to qsTrId.
QSet<QString> keysInQml()
{
    QSet<QString> keys;
    const QRegularExpression call(QStringLiteral(R"re(qsTrId\("([^"]+)"\))re"));
    QDirIterator files(sourceDir, {"*.qml"});
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : call.globalMatch(text)) {
            keys.insert(match.captured(1));
        }
    }
    return keys;
}

class Translations : public testing::Test {
protected:
    ~Translations() override { ::Translations::install(QLocale(QLocale::English)); }
};

TEST_F(Translations, EnglishAndGermanHaveTheSameKeys)
{
    const QMap<QString, QString> english = table("en");
    const QMap<QString, QString> german = table("de");
    EXPECT_EQ(english.keys(), german.keys());
    EXPECT_EQ(english.size(), 64);
}

TEST_F(Translations, EveryKeyHasItsTextInBothLanguages)
{
    for (const char* language : {"en", "de"}) {
        ::Translations::install(QLocale(QString::fromLatin1(language)));
        const QMap<QString, QString> expected = table(language);
        for (auto key = expected.begin(); key != expected.end(); ++key) {
            EXPECT_FALSE(key.value().isEmpty()) << key.key().toStdString();
            EXPECT_EQ(::Translations::text(key.key()), key.value()) << language << " " << key.key().toStdString();
        }
    }
}

TEST_F(Translations, LanguageFollowsTheLocale)
{
    ::Translations::install(QLocale("de_AT"));
    EXPECT_EQ(::Translations::text("unlock.action"), "Entsperren");
    EXPECT_EQ(qtTrId("unlock.action"), "Entsperren");
    ::Translations::install(QLocale("fr_FR"));
    EXPECT_EQ(::Translations::text("unlock.action"), "Unlock");
    ::Translations::install(QLocale("en_GB"));
    EXPECT_EQ(::Translations::text("unlock.action"), "Unlock");
}

TEST_F(Translations, UnknownKeyIsNeverShownAsItIs)
{
    ::Translations::install(QLocale("de_DE"));
    EXPECT_EQ(::Translations::text("error.unheardOf"), "");
    EXPECT_EQ(::Translations::text(""), "");
}

TEST_F(Translations, PanelAndControllerUseOnlyKnownKeys)
{
    const QMap<QString, QString> english = table("en");
    QSet<QString> used = keysInQml();
    EXPECT_GT(used.size(), 40);
    for (const QString* issue :
         {&IssueKey::configuration, &IssueKey::crypto, &IssueKey::keychain, &IssueKey::session,
          &IssueKey::access, &IssueKey::unlock, &IssueKey::signIn, &IssueKey::network, &IssueKey::signOut,
          &IssueKey::invalidItem, &IssueKey::createForbidden, &IssueKey::keyChanged, &IssueKey::save,
          &IssueKey::saveCategory, &IssueKey::clipboard}) {
        used.insert(*issue);
    }
    for (const QString& key : used) {
        EXPECT_TRUE(english.contains(key)) << key.toStdString();
    }
}

TEST_F(Translations, InstalledVersionIsAFormatWithOneArgument)
{
    for (const char* language : {"en", "de"}) {
        ::Translations::install(QLocale(QString::fromLatin1(language)));
        EXPECT_TRUE(::Translations::text("updates.installed").arg("1.2.3").contains("1.2.3"));
    }
}

} // namespace
