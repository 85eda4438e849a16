/*
 * Owns the application's translators and looks texts up by key. Installing removes the old tables,
 * then adds English and, for another language, the local table on top; lookups go through Qt's
 * global translation, not these pointers.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace {

const QString directory = QStringLiteral(":/norvvault/i18n");

struct Installed {
    std::unique_ptr<QTranslator> english;
    std::unique_ptr<QTranslator> local;
};

Installed& installed()
{
    static Installed tables;
    return tables;
}

} // namespace

void Translations::install(const QLocale& locale)
{
    Installed& tables = installed();
    for (auto* table : {&tables.local, &tables.english}) {
        if (*table) {
            // The application holds a bare pointer to the translator, so it is taken out before
            // the object is destroyed.
            QCoreApplication::removeTranslator(table->get());
            table->reset();
        }
    }
    // The table installed last is asked first: English answers what the local table does not.
    tables.english = std::make_unique<QTranslator>();
    if (tables.english->load(QStringLiteral("norvvault_en"), directory)) {
        QCoreApplication::installTranslator(tables.english.get());
    }
    if (locale.language() != QLocale::English) {
        tables.local = std::make_unique<QTranslator>();
        if (tables.local->load(locale, QStringLiteral("norvvault"), QStringLiteral("_"), directory)) {
            QCoreApplication::installTranslator(tables.local.get());
        } else {
            tables.local.reset();
        }
    }
}

void Translations::installOnce()
{
    // The English pointer marks that install has run; it stays set even if its table failed to
    // load.
    if (!installed().english) {
        install();
    }
}

QString Translations::text(const QString& key)
{
    const QByteArray id = key.toUtf8();
    const QString text = qtTrId(id.constData());
    // qtTrId returns the id itself when no translator knows it, which is how a missing key is
    // recognised.
    return text == key ? QString() : text;
}
