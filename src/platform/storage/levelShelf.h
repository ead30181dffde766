#pragma once
// The player's own levels, kept by name: a folder on the desktop, the browser's storage on the
// web, memory in headless runs. The shelf keeps texts; what a level text means is for the game,
// which hands the shelf a check so that damaged entries are left out of the list.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// Where the shelf's texts live. Names reaching it are valid shelf names; entries() may list
// anything found there, which the shelf then sorts out.
class shelfStorage {
public:
    virtual ~shelfStorage() = default;
    virtual std::vector<std::string> entries() const = 0;
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Replaces the text whole or leaves the old one; false with one line on stderr.
    virtual bool write(const std::string& name, std::string_view text) = 0;
    virtual bool erase(const std::string& name) = 0;
};

class memoryShelfStorage : public shelfStorage {
public:
    std::vector<std::string> entries() const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, std::string_view text) override;
    bool erase(const std::string& name) override;

private:
    std::map<std::string, std::string> texts_;
};

inline constexpr std::size_t maxShelfNameLength = 24;
inline constexpr std::size_t maxShelfTextSize = 4096;

// Letters, digits, spaces, '-' and '_', starting with a letter or digit and not ending in a
// space, at most maxShelfNameLength: a name that can only ever be one file in the shelf's folder.
bool isValidShelfName(std::string_view name);

class levelShelf {
public:
    // The check returns why a text is damaged, or empty for a good one.
    using textCheck = std::function<std::string(std::string_view text)>;

    levelShelf();  // in memory until told otherwise
    void useStorage(std::unique_ptr<shelfStorage> storage, std::string where);
    void useCheck(textCheck check) { check_ = std::move(check); }
    const std::string& where() const { return where_; }

    // Sorted; bad names and damaged entries skipped with one line on stderr each.
    std::vector<std::string> names() const;
    // The stored text of a good entry; none for a bad name, a missing or a damaged entry.
    std::optional<std::string> load(std::string_view name) const;
    // False, with one line on stderr, for a bad name, an oversized text or a failed write.
    bool save(std::string_view name, std::string_view text);
    bool remove(std::string_view name);

private:
    std::optional<std::string> goodText(const std::string& name, bool quiet) const;

    std::unique_ptr<shelfStorage> storage_;
    std::string where_ = "memory";
    textCheck check_;
};

// $XDG_DATA_HOME/kestawenna/levels, else ~/.local/share/kestawenna/levels: beside the settings.
std::filesystem::path defaultShelfPath();

}  // namespace kw
