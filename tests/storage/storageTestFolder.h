/*
 * Gives storage tests a private directory on the real file system, with helpers to write files
 * into it and read them back byte for byte. The directory exists only while its object lives, so a
 * path taken from it must not be used once that object leaves scope.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kw {

// A fresh folder per test, removed afterwards.
class storageTestFolder {
public:
    storageTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kw_storage_XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and the
        // real name is known only afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~storageTestFolder() {
        std::error_code ec;
        // Removal needs write permission on the folder, which a test may have taken away. The
        // error-code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    storageTestFolder(const storageTestFolder&) = delete;
    storageTestFolder& operator=(const storageTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kw
