/*
 * Creates a uniquely named directory, writes files below it and deletes the whole tree in the
 * destructor.
 */
#include "temporary_directory.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "norvvault-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // With an error_code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryDirectory::write(const std::filesystem::path& relative, std::string_view content) const
{
    const auto target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
}
