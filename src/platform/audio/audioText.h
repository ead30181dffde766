#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/oscillator.h"
#include "platform/core/textLines.h"

namespace kw {

// A line of an effect or score source: a field that starts with '#' opens a comment to the end
// of the line (so F#4 is a field). Every fault names file and line.
struct audioLine : sourceLine {
    std::string_view file;

    [[noreturn]] void fail(const std::string& problem) const;
    // Field i as a number; fails naming `what` when it is missing or not a number.
    double numberAt(std::size_t i, const char* what) const;
    std::string_view field(std::size_t i, const char* what) const;
};

std::vector<audioLine> readAudioLines(std::string_view text, std::string_view file);

// A wave by its name in the sources ("square", "pulse", "triangle", "saw", "noise"); fails naming
// an unknown one.
osc::waveform waveNamed(const audioLine& l, std::string_view name);

// A note name such as C4, F#3 or Bb5 (A4 = 440 Hz) as a MIDI number; -1 if the text is not one.
int parseNoteName(std::string_view text);

double midiToHz(double midi);

}  // namespace kw
