#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The program's read-only data folder: the settings file, the interoperability fixture and the
// translations. The installed program finds it at <prefix>/share/norvvault beside <prefix>/bin; the
// build tree mirrors that layout.
class ResourceBundle {
public:
    explicit ResourceBundle(std::filesystem::path directory)
        : directory_(std::move(directory))
    {
    }

    // The bundle of the running executable; one that holds nothing when its location is unknown.
    static ResourceBundle main();

    const std::filesystem::path& directory() const { return directory_; }

    // The whole content of the resource `name.extension`; nothing when it is missing, not a regular file,
    // unreadable or larger than `maxSize`.
    std::optional<std::string> read(std::string_view name, std::string_view extension,
                                    std::size_t maxSize = 1 << 20) const;

private:
    std::filesystem::path directory_;
};
