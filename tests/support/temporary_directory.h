#pragma once

#include <filesystem>
#include <string_view>

// A fresh directory under the system's temporary folder, removed with everything in it on destruction.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::filesystem::path& relative, std::string_view content) const;

private:
    std::filesystem::path path_;
};
