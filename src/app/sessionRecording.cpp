/*
 * Opens the recording file, attaches a recorder headed by a replay command, and closes both at the
 * end of the run. Without a record path no recorder is made, and finishing then succeeds with
 * nothing to do.
 */
#include "app/sessionRecording.h"

namespace kw {
namespace {

// A windowed run with seed 5 and level 3, recorded to a.txt, with no other options gives "replay:
// kestawenna --headless --seed 5 --level 3 --script a.txt".
std::string replayCommand(const commandLine& options, std::optional<std::uint32_t> seed) {
    std::string command = "replay: kestawenna --headless";
    if (seed) command += " --seed " + std::to_string(*seed);
    // A window's aspect is the window's own; a replay gives it with --aspect.
    if (options.mode == runMode::headless) command += " --aspect " + scriptNumber(options.aspect);
    for (const auto& s : options.settings) command += " --set " + s.key + '=' + std::to_string(s.value);
    if (options.level) command += " --level " + std::to_string(options.level);
    if (!options.code.empty()) command += " --code " + options.code;
    // The store may change during play, so the command holds a placeholder for a copy taken
    // beforehand, not the path itself.
    if (!options.storePath.empty()) command += " --store COPY_OF_THE_STORE_AT_START";
    return command + " --script " + options.recordPath;
}

}  // namespace

std::string startRecording(sessionRecording& r, const commandLine& options, std::optional<std::uint32_t> seed,
                           inputSystem& input) {
    if (options.recordPath.empty()) return {};
    r.file.open(options.recordPath, std::ios::binary | std::ios::trunc);
    if (!r.file) return "cannot write recording " + options.recordPath;
    r.recorder = std::make_unique<inputRecorder>(input, r.file, replayCommand(options, seed));
    return {};
}

std::string finishRecording(sessionRecording& r, const commandLine& options) {
    if (!r.recorder) return {};
    const bool written = r.recorder->finish();
    // The recorder writes to the file, so it goes before the file is closed.
    r.recorder.reset();
    r.file.close();
    // Closing flushes what is buffered and marks the stream on failure, so the file is tested only
    // now.
    return written && r.file ? std::string() : "cannot write recording " + options.recordPath;
}

}  // namespace kw
