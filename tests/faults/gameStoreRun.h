#pragma once
// Running the game binary on a store file and reading back what it holds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "faults/childProcess.h"

namespace kw::faults {

using dumpValues = std::map<std::string, int>;

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The "store" object of the last dump line, as key to value.
inline dumpValues dumpedStore(const std::string& out) {
    dumpValues values;
    const auto lines = textLines(out);
    if (lines.empty()) return values;
    const std::string& last = lines.back();
    const auto at = last.find("\"store\":{");
    if (at == std::string::npos) return values;
    const std::string body = last.substr(at + 9, last.find('}', at) - at - 9);
    // "key":value pairs, comma-separated; keys are plain names, values whole numbers.
    std::size_t from = 0;
    while (from < body.size()) {
        const std::size_t end = std::min(body.find(',', from), body.size());
        const std::string item = body.substr(from, end - from);
        const auto colon = item.find("\":");
        if (item.size() > 3 && item.front() == '"' && colon != std::string::npos)
            values[item.substr(1, colon - 1)] = std::stoi(item.substr(colon + 2));
        from = end + 1;
    }
    return values;
}

inline int clearedLevels(const dumpValues& values) {
    return int(std::count_if(values.begin(), values.end(), [](const auto& kv) {
        return kv.first.size() == 16 && kv.first.starts_with("level_unlock_") && kv.second == 1;
    }));
}

// "level_unlock_001=1\n" … for levels first to last.
inline std::string clearedLines(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n) {
        char line[32];
        std::snprintf(line, sizeof line, "level_unlock_%03d=1\n", n);
        text += line;
    }
    return text;
}

// The game headless on `store` with its dump on stdout; `extra` adds arguments.
inline childResult runGameOn(const std::filesystem::path& store, const std::vector<std::string>& extra,
                             const childOptions& o) {
    std::vector<std::string> args{KW_GAME_BINARY, "--headless", "--store", store.string(), "--dump", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runChild(args, o);
}

// The environment that preloads the store kill shim (tests/faults/storeKillShim.c), watching
// `folder`; `more` adds its other settings.
inline std::map<std::string, std::string> shimEnvironment(const std::filesystem::path& folder,
                                                          std::map<std::string, std::string> more = {}) {
    more["LD_PRELOAD"] = KW_STORE_KILL_SHIM;
    more["KW_KILL_SHIM_DIR"] = folder.string();
    // A sanitised game wants its runtime first in the list; the shim does not mind coming second.
    const char* asan = std::getenv("ASAN_OPTIONS");
    more["ASAN_OPTIONS"] =
        std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    return more;
}

// Counts the lines of `text` that hold `part`.
inline int linesWith(const std::string& text, const std::string& part) {
    const auto lines = textLines(text);
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace kw::faults
