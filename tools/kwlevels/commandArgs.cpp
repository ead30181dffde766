/*
 * Sorts a command's arguments once, in the constructor, into options and positional values, and
 * then answers queries from those two lists. Each command states which options it accepts, so an
 * unknown name or a missing value is rejected before the command does any work. The remaining
 * functions build the paths of level files and of the par table.
 */
#include "kwlevels/commandArgs.h"

#include <charconv>
#include <cstdio>

#include "kwlevels/parSource.h"

namespace kw::levels {

commandArgs::commandArgs(const std::vector<std::string>& args, std::set<std::string> valued,
                         std::set<std::string> flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The length test leaves a bare "--" positional, as is anything with a single dash, such
        // as "-".
        if (a.size() > 2 && a.starts_with("--")) {
            if (valued.count(a)) {
                if (i + 1 >= args.size()) throw usageError(a + " needs a value");
                // The next argument is taken as the value whatever it looks like, even if it
                // starts with two dashes, and is skipped by the loop.
                options_.push_back({a, args[++i]});
            } else if (flags.count(a)) {
                options_.push_back({a, ""});
            } else {
                throw usageError("unknown option " + a);
            }
        } else {
            positional_.push_back(a);
        }
    }
}

bool commandArgs::has(const std::string& name) const {
    for (const auto& [k, v] : options_)
        if (k == name) return true;
    return false;
}

std::optional<std::string> commandArgs::value(const std::string& name) const {
    std::optional<std::string> found;
    // There is no early exit, so when an option is repeated the last value wins.
    for (const auto& [k, v] : options_)
        if (k == name) found = v;
    return found;
}

std::int64_t commandArgs::number(const std::string& name, std::int64_t fallback, std::int64_t lo,
                                 std::int64_t hi) const {
    const auto v = value(name);
    // The fallback is returned as it is, without the range check.
    if (!v) return fallback;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    // Parsing must use up the whole text: "12x" stops early and is refused, as are an empty value
    // and a number too large for 64 bits.
    if (ec != std::errc{} || end != v->data() + v->size() || n < lo || n > hi)
        throw usageError(name + " wants a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + *v + "'");
    return n;
}

std::filesystem::path defaultLevelsDir() { return std::filesystem::path(KW_SOURCE_DIR) / "Levels"; }

std::filesystem::path defaultParTablePath() {
    return std::filesystem::path(KW_SOURCE_DIR) / "src/model/parTable.cpp";
}

std::filesystem::path shippedLevelPath(const std::filesystem::path& dir, int level) {
    char name[16];
    // Numbers are padded to three digits: level 7 becomes lv_007.
    std::snprintf(name, sizeof name, "lv_%03d", level);
    return dir / name;
}

std::filesystem::path levelSourcePath(const std::filesystem::path& dir, int level) {
    char name[16];
    std::snprintf(name, sizeof name, "lv_%03d.txt", level);
    return dir / "src" / name;
}

}  // namespace kw::levels
