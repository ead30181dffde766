#pragma once
// Runs the real game headless on one level with a solution string and reads whether it was won.

#include <filesystem>
#include <string>

namespace kw::levels {

struct replayResult {
    enum class outcome { won, notWon, gameRefused, gameFailed, timedOut };
    outcome result = outcome::gameFailed;
    int exitStatus = -1;
    std::string detail;  // the game's own message, or what was wrong with its output
};

// `resourceRoot` (the folder holding Levels/) is passed as --resources so the game plays the level
// files on disk rather than the ones compiled into it.
replayResult replayInGame(const std::filesystem::path& game, int level, const std::string& moves,
                          double timeoutSeconds, const std::filesystem::path& resourceRoot);

// Whether the last dump line says the level was won: "levelComplete":true, or the store holds
// level_unlock_NNN = 1 (the level may already have been torn down when the dump was written).
bool dumpShowsWin(const std::string& jsonLine, int level);

}  // namespace kw::levels
