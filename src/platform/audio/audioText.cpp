/*
 * Turns the text of sound sources into values. Faults in a line end in audioLine::fail, which
 * throws: field checks that a value is present, numberAt builds on field, and waveNamed rejects
 * unknown names. parseNoteName reports a bad name by its return value instead, and midiToHz turns
 * its result into a frequency.
 */
#include "platform/audio/audioText.h"

#include <cmath>
#include <stdexcept>

namespace kw {

void audioLine::fail(const std::string& problem) const {
    throw std::runtime_error(sourcePlace(file, number) + problem);
}

std::string_view audioLine::field(std::size_t i, const char* what) const {
    if (i >= fields.size()) fail(std::string("missing ") + what);
    return fields[i];
}

double audioLine::numberAt(std::size_t i, const char* what) const {
    std::string_view f = field(i, what);
    const auto v = fieldNumber<double>(f);
    if (!v) fail(std::string(what) + " is not a number: '" + std::string(f) + "'");
    return *v;
}

std::vector<audioLine> readAudioLines(std::string_view text, std::string_view file) {
    std::vector<audioLine> out;
    // Each line holds just a view of the file name, so the caller's text must outlive the lines.
    for (sourceLine& l : readSourceLines(text, trailingComments::drop)) out.push_back({std::move(l), file});
    return out;
}

osc::waveform waveNamed(const audioLine& l, std::string_view name) {
    if (name == "square") return osc::waveform::square;
    if (name == "pulse") return osc::waveform::pulse;
    if (name == "triangle") return osc::waveform::triangle;
    if (name == "saw") return osc::waveform::saw;
    if (name == "noise") return osc::waveform::noise;
    l.fail("unknown wave '" + std::string(name) + "'");
}

int parseNoteName(std::string_view text) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text.size() > 3) return -1;
    char letter = text[0];
    if (letter < 'A' || letter > 'G') return -1;
    int note = semitone[letter - 'A'];
    std::size_t i = 1;
    if (text[i] == '#' || text[i] == 'b') {
        note += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one octave digit must remain: C10 is rejected, and a bare C# stops here before its
    // missing digit is read.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return -1;
    // C4 gives 0 + 12 × 5 = 60. The lowest name, Cb0, gives 11, so -1 cannot be a note.
    return note + 12 * (text[i] - '0' + 1);
}

double midiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

}  // namespace kw
