#pragma once

// The translation sources of the program (src/ui/translations/norvvault_<language>.ts), read as the tests
// need them: every language offered, and the keys and texts of each.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>
#include <vector>

namespace TranslationTables {

inline const QString folder = QStringLiteral(UI_SOURCE_DIR "/translations");

// The languages offered ("de", "en", "pt_BR", ...), in file name order. Each is also the name of its locale.
inline std::vector<std::string> languages()
{
    std::vector<std::string> found;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("norvvault_*.ts")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        found.push_back(file.mid(10, file.size() - 13).toStdString());
    }
    return found;
}

inline QLocale locale(const std::string& language)
{
    return QLocale(QString::fromStdString(language));
}

// The keys and texts of one language; empty when its file cannot be read.
inline QMap<QString, QString> texts(const std::string& language)
{
    QFile file(folder + QStringLiteral("/norvvault_%1.ts").arg(QString::fromStdString(language)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    QMap<QString, QString> table;
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"message") {
            id = xml.attributes().value("id").toString();
        } else if (xml.name() == u"translation") {
            table.insert(id, xml.readElementText());
        }
    }
    return xml.hasError() ? QMap<QString, QString>() : table;
}

} // namespace TranslationTables
