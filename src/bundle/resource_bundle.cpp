/*
 * Locates the data folder from the path of the running executable and reads size-limited files
 * from it, reporting every failure as an empty result.
 */
#include "resource_bundle.h"

#include <fstream>
#include <iterator>
#include <system_error>

ResourceBundle ResourceBundle::main()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) {
        // Never fall back to a folder relative to the working directory.
        return ResourceBundle({});
    }
    // Two parent steps drop the file name and its folder: /usr/bin/app gives /usr/share/norvvault.
    return ResourceBundle(executable.parent_path().parent_path() / "share" / "norvvault");
}

std::optional<std::string> ResourceBundle::read(std::string_view name, std::string_view extension,
                                                std::size_t maxSize) const
{
    if (directory_.empty()) {
        return std::nullopt;
    }
    const auto path = directory_ / (std::string(name) + "." + std::string(extension));
    std::error_code error;
    // A file of exactly maxSize bytes passes. When file_size fails it returns the largest value,
    // so the comparison rejects that too.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > maxSize ||
        error) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        return std::nullopt;
    }
    return content;
}
