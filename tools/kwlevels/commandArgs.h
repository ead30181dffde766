#pragma once
// A small option reader: "--name VALUE" pairs and bare flags, the rest positional.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kw::levels {

// Thrown for a command line the tool cannot use; main prints it with the usage and exits 2.
struct usageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class commandArgs {
public:
    // `valued` names the options that take a value, `flags` those that do not.
    commandArgs(const std::vector<std::string>& args, std::set<std::string> valued,
                std::set<std::string> flags);

    bool has(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;
    std::int64_t number(const std::string& name, std::int64_t fallback, std::int64_t lo,
                        std::int64_t hi) const;
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<std::string> positional_;
};

// Levels/ of the source tree this tool was built from.
std::filesystem::path defaultLevelsDir();
std::filesystem::path shippedLevelPath(const std::filesystem::path& dir, int level);
std::filesystem::path levelSourcePath(const std::filesystem::path& dir, int level);

}  // namespace kw::levels
