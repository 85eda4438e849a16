/*
 * Turns start at login on and off by writing or removing one desktop entry file. The file's
 * existence is the state, so enabled() reads the disk and sees changes made by other programs.
 */
#include "autostart_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The program as one argument of an Exec key: quoted, with the characters that are special inside quotes
// escaped, so that no path can add arguments or field codes.
QString execArgument(const QString& program)
{
    // The order of the steps matters, as the last one doubles the backslashes added by the first:
    // a$b becomes a\$b, then a\\$b, and a single backslash ends up as four.
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    // A doubled percent sign stands for a literal one, so "%f" in a path is not read as a field
    // code.
    quoted.replace(u'%', QStringLiteral("%%"));
    // The desktop entry format escapes the backslash once more in string values.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

} // namespace

AutostartEntry::AutostartEntry(QString folder, const QString& applicationId, QString program, QObject* parent)
    : StartAtLogin(parent)
    , folder_(std::move(folder))
    , path_(folder_ + u'/' + applicationId + QStringLiteral(".desktop"))
    , program_(std::move(program))
{
}

AutostartEntry* AutostartEntry::forThisProgram(const QString& applicationId, QObject* parent)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return new AutostartEntry(config + QStringLiteral("/autostart"), applicationId,
                              QCoreApplication::applicationFilePath(), parent);
}

bool AutostartEntry::enabled() const
{
    return QFile::exists(path_);
}

bool AutostartEntry::setEnabled(bool enabled)
{
    // Nothing to change counts as success, and no signal is sent.
    if (enabled == this->enabled()) {
        return true;
    }
    if (enabled) {
        if (!QDir().mkpath(folder_)) {
            return false;
        }
        // Writes to a temporary file that commit() renames into place, so a failure on the way
        // leaves no partial entry.
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        // One arg call fills both places in a single pass, so a "%2" within the program path is
        // not replaced. completeBaseName cuts only the last suffix: "org.example.App.desktop"
        // gives "org.example.App".
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=NORV Vault\n"
                                             "Exec=%1\n"
                                             "Icon=%2\n"
                                             "Terminal=false\n"
                                             "NoDisplay=true\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(execArgument(program_), QFileInfo(path_).completeBaseName());
        file.write(entry.toUtf8());
        // Also reports an earlier failed write, which is why the result of write() is not checked.
        if (!file.commit()) {
            return false;
        }
    } else if (!QFile::remove(path_)) {
        return false;
    }
    emit enabledChanged();
    return true;
}
