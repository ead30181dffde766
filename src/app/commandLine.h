#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kw {

enum class runMode { game, headless, exportSprites, renderAudio, help };

struct screenshotRequest {
    long frame = 0;
    std::string path;
};

struct storeSetting {
    std::string key;
    int value = 0;
};

// Everything the command line can ask for. Fields that a mode does not use stay at their defaults.
struct commandLine {
    runMode mode = runMode::game;

    std::optional<std::uint32_t> seed;
    std::string resourcesDir;  // read byte resources from here first
    std::string storePath;     // the settings file; empty: the default (game) or memory (headless)
    std::vector<storeSetting> settings;
    int level = 0;     // 0: none
    std::string code;  // a share code to play (checked while parsing); empty: none
    std::string
        shelfPath;  // the folder of the player's levels; empty: the default (game) or memory (headless)

    bool fullscreen = false;
    bool verbose = false;

    std::optional<long> frames;  // none: until the script, the screenshots or the moves are done
    float aspect = 2.0f;
    std::string scriptPath;  // "-": standard input
    std::string recordPath;  // empty: no recording
    std::string playMoves;
    std::string dumpPath;  // "-": standard output
    std::vector<screenshotRequest> screenshots;

    // For --export-sprites and --render-audio: the option and its arguments, handed on as given.
    std::vector<std::string> toolArgs;
};

struct parseOutcome {
    commandLine options;
    int exitStatus = 0;   // 0, or 2 for a bad command line
    std::string message;  // one line naming the problem when exitStatus is 2

    bool ok() const { return exitStatus == 0; }
};

// Parses the arguments after the program name. Never throws on any input.
parseOutcome parseCommandLine(const std::vector<std::string>& args);

// The --help text, one option a line.
std::string usageText();

}  // namespace kw
