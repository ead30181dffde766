#pragma once
#include <iosfwd>
#include <string>

#include "platform/input/inputEvent.h"

namespace kw {

class inputSystem;

// A number as the script writes it: nine significant digits, which read back as the same float.
std::string scriptNumber(float v);

// The script line (without its line end) that queues `e` again before the step of `frame`.
std::string scriptLine(long frame, const inputEvent& e);

// `--record FILE`: writes every raw event as it reaches the input system, frame-stamped, in the
// script format, so that `--headless --script FILE` replays the session. Each line is flushed at
// once: a session that crashes still leaves its input behind.
class inputRecorder {
public:
    // Listens to `input` until destroyed; `header` lines go first, each as a comment.
    inputRecorder(inputSystem& input, std::ostream& out, const std::string& header);
    ~inputRecorder();
    inputRecorder(const inputRecorder&) = delete;
    inputRecorder& operator=(const inputRecorder&) = delete;

    // Ends the recording with a `quit` at the input system's current frame, so that the replay
    // stops where the session did. False when the file could not be written.
    bool finish();

private:
    void write(const std::string& line);

    inputSystem& input_;
    std::ostream& out_;
};

}  // namespace kw
