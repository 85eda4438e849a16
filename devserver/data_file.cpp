/*
 * Prepares the data file so that only its owner has access: creates missing folders with 0700,
 * opens or creates the file, and strips group and other bits. The result tells whether an existing
 * file had been open to others.
 */
#include "data_file.h"

#include "file_descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace DevServer {
namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path)
{
    throw std::runtime_error("cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

void createPrivateFolders(const std::filesystem::path& folder)
{
    std::error_code ignored;
    if (folder.empty() || std::filesystem::exists(folder, ignored)) {
        return;
    }
    // Parents come first; the recursion stops at an existing folder or an empty path.
    createPrivateFolders(folder.parent_path());
    // EEXIST is fine: another process may have created the folder since the check.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        fail("create the data folder", folder);
    }
}

} // namespace

bool makeDataFilePrivate(const std::string& path)
{
    if (path == ":memory:") {
        return false;
    }
    const std::filesystem::path file(path);
    createPrivateFolders(file.parent_path());
    // 0600 applies only to a newly created file; an existing one keeps its mode until fchmod
    // below.
    const FileDescriptor opened(open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600));
    struct stat status {};
    if (opened.get() < 0 || fstat(opened.get(), &status) != 0) {
        fail("open the data file", file);
    }
    if (!S_ISREG(status.st_mode)) {
        throw std::runtime_error("the data file " + path + " is not a regular file");
    }
    const bool others = (status.st_mode & 077) != 0;
    // For example, 0644 becomes 0600.
    if (others && fchmod(opened.get(), status.st_mode & 0700) != 0) {
        fail("take away the access of others to the data file", file);
    }
    return others;
}

} // namespace DevServer
