/*
 * Takes the admin token from the environment variable's value or from a file and passes either
 * through the same final check. A file is opened first and then examined through its descriptor
 * for type, owner, mode and size before its text is read. Unusable input ends in
 * std::runtime_error, while having neither source gives an empty optional.
 */
#include "admin_token.h"

#include "file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace DevServer {
namespace {

constexpr std::size_t largestTokenFile = 4096;

std::string octal(mode_t mode)
{
    char text[8];
    // The mask drops the file type bits, so a regular file's 0100644 prints as 0644; four digits
    // and the null fit in the buffer.
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string readTokenFile(const std::string& path)
{
    // Non-blocking, so that a named pipe cannot hold the start-up.
    const FileDescriptor opened(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    // fstat looks at the opened file, not the path, so the checks below hold for the file that is
    // read even if the path is replaced meanwhile.
    if (opened.get() < 0 || fstat(opened.get(), &status) != 0) {
        throw std::runtime_error("cannot read the admin token file " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw std::runtime_error("the admin token file " + path + " is not a regular file");
    }
    if (status.st_uid != geteuid()) {
        throw std::runtime_error("the admin token file " + path + " belongs to another user");
    }
    // 077 covers the group and other bits: 0640 leaves 040 and is refused, 0600 leaves 0.
    if ((status.st_mode & 077) != 0) {
        throw std::runtime_error("the admin token file " + path + " is open to other users (mode " +
                                 octal(status.st_mode) + "); make it 0600");
    }
    if (static_cast<std::size_t>(status.st_size) > largestTokenFile) {
        throw std::runtime_error("the admin token file " + path + " is too large for a token");
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    const ssize_t count = read(opened.get(), text.data(), text.size());
    if (count < 0) {
        throw std::runtime_error("cannot read the admin token file " + path + ": " + std::strerror(errno));
    }
    // Cuts off the null padding if fewer bytes arrived than the size promised; checked() would
    // refuse those nulls as control characters.
    text.resize(static_cast<std::size_t>(count));
    // "abc\r\n" becomes "abc", but "abc\n\n" keeps one line break and is then refused by
    // checked().
    if (text.ends_with('\n')) {
        text.pop_back();
        if (text.ends_with('\r')) {
            text.pop_back();
        }
    }
    return text;
}

std::string checked(std::string token, const std::string& source)
{
    const bool control =
        std::any_of(token.begin(), token.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (token.empty() || control) {
        throw std::runtime_error("the admin token in " + source +
                                 " must be one line of text, not empty and without control characters");
    }
    return token;
}

} // namespace

std::optional<std::string> adminToken(const char* variableValue, const std::optional<std::string>& file)
{
    if (variableValue && file) {
        throw std::runtime_error(std::string("give the admin token one way: ") + adminTokenVariable +
                                 " or --admin-token-file, not both");
    }
    if (variableValue) {
        return checked(variableValue, adminTokenVariable);
    }
    if (file) {
        return checked(readTokenFile(*file), *file);
    }
    return std::nullopt;
}

} // namespace DevServer
