#include "instance_directory.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A real folder (not a link to one) owned by this user with no access for group or others.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat status {};
    return lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

std::optional<QString> instanceDirectory()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime)) {
        return QFile::decodeName(runtime);
    }
    const QByteArray fallback =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/norvvault-%1").arg(geteuid()));
    // An existing folder is taken only when it passes the same check: never one another user made.
    if (mkdir(fallback.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    if (!isPrivateFolder(fallback)) {
        return std::nullopt;
    }
    return QFile::decodeName(fallback);
}
