#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/commandLine.h"
#include "harness/inputRecorder.h"

namespace kw {

class inputSystem;

// `--record FILE` for one run: the file and the recorder writing it.
struct sessionRecording {
    std::ofstream file;
    std::unique_ptr<inputRecorder> recorder;
};

// Starts recording `input` into options.recordPath when it is set, headed by the command that
// replays it (the seed given, or the one the run chose). Empty on success, else the problem.
std::string startRecording(sessionRecording& r, const commandLine& options, std::optional<std::uint32_t> seed,
                           inputSystem& input);

// Ends the recording, if any, at the input system's frame. Empty on success, else the problem.
std::string finishRecording(sessionRecording& r, const commandLine& options);

}  // namespace kw
