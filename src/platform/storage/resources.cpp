#include "platform/storage/resources.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace kw {

namespace {

void checkPath(std::string_view path) {
    auto reject = [&](const char* why) {
        throw std::invalid_argument("bad resource path \"" + std::string(path) + "\": " + why);
    };
    if (path.empty()) reject("empty");
    if (path.front() == '/') reject("absolute");
    if (path.find('\\') != std::string_view::npos) reject("backslash");
    if (path.find('\0') != std::string_view::npos) reject("NUL character");
    std::string_view rest = path;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") reject("empty, \".\" or \"..\" component");
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
}

std::optional<std::vector<unsigned char>> fromFolder(const std::filesystem::path& folder,
                                                     std::string_view path) {
    const std::filesystem::path file = folder / std::filesystem::path(path);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in && std::filesystem::is_regular_file(file, ec)) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.bad()) return bytes;
    }
    std::fprintf(stderr, "resources: cannot read %s; using the built-in file\n", file.c_str());
    return std::nullopt;
}

}  // namespace

resources::resources(std::optional<std::filesystem::path> overrideFolder, const embeddedFile* builtIn)
    : overrideFolder_(std::move(overrideFolder)), builtIn_(builtIn) {
    std::error_code ec;
    if (overrideFolder_ && !std::filesystem::is_directory(*overrideFolder_, ec))
        throw std::runtime_error("resources folder not found: " + overrideFolder_->string());
}

std::optional<std::vector<unsigned char>> resources::load(std::string_view path) const {
    checkPath(path);
    if (overrideFolder_)
        if (auto bytes = fromFolder(*overrideFolder_, path)) return bytes;
    for (const embeddedFile* f = builtIn_; f->path; ++f)
        if (path == f->path) return std::vector<unsigned char>(f->data, f->data + f->size);
    return std::nullopt;
}

}  // namespace kw
