/*
 * Filters what a replaceable storage holds, so that callers meet only well-named, well-sized texts
 * that pass the game's check. Names are tested before they reach the storage for a read, write or
 * erase. Listing and loading share goodText(), which reads the entry afresh each time, so an entry
 * that goes bad later is still caught. The storage and the check are set separately, and both
 * apply from the next call on.
 */
#include "platform/storage/levelShelf.h"

#include <algorithm>
#include <cstdio>

#include "platform/storage/settingsStore.h"

namespace kw {

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Names are printed in messages; anything odd in one is shown as '?' so a line stays one line.
std::string shown(std::string_view name) {
    std::string out;
    for (char c : name.substr(0, 64)) out += c >= 0x20 && c < 0x7f ? c : '?';
    return out;
}

}  // namespace

std::vector<std::string> memoryShelfStorage::entries() const {
    std::vector<std::string> out;
    for (const auto& entry : texts_) out.push_back(entry.first);
    return out;
}

std::optional<std::string> memoryShelfStorage::read(const std::string& name) const {
    const auto found = texts_.find(name);
    if (found == texts_.end()) return std::nullopt;
    return found->second;
}

bool memoryShelfStorage::write(const std::string& name, std::string_view text) {
    texts_[name] = std::string(text);
    return true;
}

bool memoryShelfStorage::erase(const std::string& name) { return texts_.erase(name) > 0; }

bool isValidShelfName(std::string_view name) {
    // The empty test comes first because front() and back() need at least one character.
    if (name.empty() || name.size() > maxShelfNameLength || !isLetterOrDigit(name.front()) ||
        name.back() == ' ')
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isLetterOrDigit(c) || c == ' ' || c == '-' || c == '_'; });
}

levelShelf::levelShelf() : storage_(std::make_unique<memoryShelfStorage>()) {}

// The old storage is destroyed here and its texts are not carried over. The new one must not be
// null, as every later call goes through it.
void levelShelf::useStorage(std::unique_ptr<shelfStorage> storage, std::string where) {
    storage_ = std::move(storage);
    where_ = std::move(where);
}

// The size is tested before check_ runs, so the check never gets more than maxShelfTextSize bytes:
// 4096 pass, 4097 do not. With no check set, any readable text within the size is good.
std::optional<std::string> levelShelf::goodText(const std::string& name, bool quiet) const {
    auto text = storage_->read(name);
    std::string problem;
    if (!text)
        problem = "it cannot be read";
    else if (text->size() > maxShelfTextSize)
        problem = "it is " + std::to_string(text->size()) + " bytes, more than a level";
    else if (check_)
        problem = check_(*text);
    if (problem.empty()) return text;
    if (!quiet)
        std::fprintf(stderr, "kestawenna: skipping level '%s' in %s: %s\n", shown(name).c_str(),
                     where_.c_str(), problem.c_str());
    return std::nullopt;
}

std::vector<std::string> levelShelf::names() const {
    std::vector<std::string> good;
    for (const std::string& name : storage_->entries()) {
        if (!isValidShelfName(name)) {
            std::fprintf(stderr, "kestawenna: skipping '%s' in %s: not a level name\n", shown(name).c_str(),
                         where_.c_str());
            continue;
        }
        if (goodText(name, false)) good.push_back(name);
    }
    // Storages may list in any order. This one is by character code, so "B" comes before "a".
    std::sort(good.begin(), good.end());
    return good;
}

std::optional<std::string> levelShelf::load(std::string_view name) const {
    if (!isValidShelfName(name)) return std::nullopt;
    // Quiet, because a missing entry is an ordinary answer here and names() already reports the
    // damaged ones.
    return goodText(std::string(name), true);
}

// check_ is not run on saving: a text it would refuse can be stored, but names() and load() then
// leave it out.
bool levelShelf::save(std::string_view name, std::string_view text) {
    std::string problem;
    if (!isValidShelfName(name))
        problem = "not a level name";
    else if (text.size() > maxShelfTextSize)
        problem = "the text is " + std::to_string(text.size()) + " bytes, more than a level";
    if (problem.empty()) return storage_->write(std::string(name), text);
    std::fprintf(stderr, "kestawenna: cannot save level '%s' in %s: %s\n", shown(name).c_str(),
                 where_.c_str(), problem.c_str());
    return false;
}

bool levelShelf::remove(std::string_view name) {
    // A bad name gives false without reaching the storage.
    return isValidShelfName(name) && storage_->erase(std::string(name));
}

std::filesystem::path defaultShelfPath() { return defaultStorePath().parent_path() / "levels"; }

}  // namespace kw
