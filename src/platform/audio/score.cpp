/*
 * Turns the text form of a tune into a score made of indices, and works out its step count and
 * ringing time. The parser goes line by line and keeps one pattern open at a time; voice lines add
 * events to it until the next pattern line, an order line or the end of the text closes and checks
 * it. Names are resolved as they are met, so voices, instruments and patterns must be declared
 * above their use.
 */
#include "platform/audio/score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audioText.h"

namespace kw {

int score::totalSteps() const {
    int steps = 0;
    for (const orderEntry& e : order) steps += patterns[e.pattern].length;
    return steps;
}

double score::tailSeconds() const {
    double tail = 0;
    for (const instrument& i : instruments) tail = std::max<double>(tail, i.release);
    if (echoMix > 0 && echoFeedback > 0) {
        // Repeats until the echo has fallen by 60 dB.
        const double repeats = std::ceil(std::log(0.001) / std::log(static_cast<double>(echoFeedback)));
        // Each repeat is `echoFeedback` times the one before: 0.5 needs 9.97, so 10 repeats, and a
        // 0.25 s delay adds 2.5 s. At 0.9 it would take 66, which the cap cuts to 12. Zero
        // feedback skips this block, as its logarithm has no finite value.
        tail += echoDelay * std::min(repeats, 12.0);
    }
    return tail;
}

namespace {

// Words that start a line of their own kind. line() tests `pattern` and `order` even inside a
// pattern, so the steps of a voice with such a name could not be written.
bool isKeyword(std::string_view w) {
    return w == "tempo" || w == "steps" || w == "bar" || w == "level" || w == "echo" || w == "instrument" ||
           w == "voice" || w == "pattern" || w == "order";
}

instrument parseInstrument(const audioLine& l) {
    instrument in;
    in.name = std::string(l.field(1, "instrument name"));
    in.wave = waveNamed(l, l.field(2, "wave"));
    std::size_t at = 3;
    auto num = [&](const char* what) { return static_cast<float>(l.numberAt(at++, what)); };
    while (at < l.fields.size()) {
        const std::string key(l.fields[at++]);
        if (key == "duty")
            in.duty = num("duty");
        else if (key == "pwm") {
            in.pwmDepth = num("pwm depth");
            in.pwmRate = num("pwm rate");
        } else if (key == "attack")
            in.attack = num("attack");
        else if (key == "decay")
            in.decay = num("decay");
        else if (key == "sustain")
            in.sustain = num("sustain");
        else if (key == "release")
            in.release = num("release");
        else if (key == "volume")
            in.volume = num("volume");
        else if (key == "vibrato") {
            in.vibratoDepth = num("vibrato depth");
            in.vibratoRate = num("vibrato rate");
            in.vibratoDelay = num("vibrato delay");
        } else if (key == "sweep") {
            in.sweepSemis = num("sweep semitones");
            in.sweepTime = num("sweep time");
        } else if (key == "lowpass")
            in.lowpass = num("low-pass cutoff");
        else if (key == "note") {
            std::string_view n = l.field(at++, "note");
            in.note = parseNoteName(n);
            if (in.note < 0) l.fail("not a note: '" + std::string(n) + "'");
        } else
            l.fail("unknown instrument setting '" + key + "'");
    }
    // Tests the widest swing of the duty, with a margin of 0.01 at each end: duty 0.3 with pwm
    // depth 0.2 spans 0.1 to 0.5 and passes, while depth 0.3 reaches 0 and fails. It runs after
    // the loop because the two settings may come in either order.
    if (in.duty - in.pwmDepth <= 0.01f || in.duty + in.pwmDepth >= 0.99f)
        l.fail("duty must stay between 0 and 1");
    if (in.attack < 0 || in.decay <= 0 || in.release <= 0 || in.sweepTime < 0)
        l.fail("attack must not be negative, decay and release must be above 0");
    if (in.sustain < 0 || in.sustain > 1 || in.volume < 0 || in.volume > 1)
        l.fail("sustain and volume lie in [0, 1]");
    return in;
}

// Splits "X:N" into X and a step count (1 without the suffix).
std::pair<std::string_view, int> splitLength(const audioLine& l, std::string_view token) {
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) return {token, 1};
    std::string_view digits = token.substr(colon + 1);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character it cannot use, so the end pointer is compared too:
    // `c4:3` gives `c4` and 3, but `c4:3x` is rejected, as is `c4:` with no digits.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 1024)
        l.fail("bad length in '" + std::string(token) + "'");
    return {token.substr(0, colon), n};
}

// Builds one score and is used once, as run() moves the result out. While pattern_ is set, the
// last entry of s_.patterns is the open pattern and voices_ holds its progress; finishPattern()
// ends that state and does nothing when no pattern is open.
class scoreParser {
public:
    scoreParser(std::string_view file, std::string name) : file_(file) { s_.name = std::move(name); }

    score run(std::string_view text) {
        for (const audioLine& l : readAudioLines(text, file_)) line(l);
        finishPattern();
        if (s_.voiceNames.empty()) fail("no voice");
        if (s_.order.empty()) fail("no order list");
        // `order A B loop` stores loopStart 2 with two entries, and the player would jump past the
        // end of the list.
        if (s_.loopStart >= static_cast<int>(s_.order.size())) fail("'loop' at the end of the order list");
        return std::move(s_);
    }

private:
    [[noreturn]] void fail(const std::string& problem) const {
        throw std::runtime_error(std::string(file_) + ": " + problem);
    }

    void line(const audioLine& l) {
        const std::string_view head = l.fields[0];
        if (head == "pattern") {
            finishPattern();
            startPattern(l);
        } else if (head == "order") {
            finishPattern();
            orderLine(l);
        } else if (pattern_) {
            // Inside a pattern the remaining lines are taken as voice lines, so a setting such as
            // `tempo` placed there is reported as an unknown voice. Settings can follow again
            // after an order line.
            voiceLine(l);
        } else if (head == "tempo") {
            s_.tempo = l.numberAt(1, "tempo");
            if (s_.tempo < 20 || s_.tempo > 400) l.fail("tempo must lie in 20 to 400");
        } else if (head == "steps" || head == "bar") {
            double v = l.numberAt(1, "step count");
            if (v < 1 || v > 64 || v != std::floor(v)) l.fail("step counts are whole numbers from 1 to 64");
            (head == "steps" ? s_.stepsPerBeat : s_.stepsPerBar) = static_cast<int>(v);
        } else if (head == "level") {
            s_.level = static_cast<float>(l.numberAt(1, "level"));
            if (s_.level <= 0 || s_.level > 1) l.fail("level must lie in (0, 1]");
        } else if (head == "echo") {
            s_.echoDelay = static_cast<float>(l.numberAt(1, "echo delay"));
            s_.echoFeedback = static_cast<float>(l.numberAt(2, "echo feedback"));
            s_.echoMix = static_cast<float>(l.numberAt(3, "echo mix"));
            if (s_.echoDelay <= 0 || s_.echoDelay > 1 || s_.echoFeedback < 0 || s_.echoFeedback > 0.9f ||
                s_.echoMix < 0 || s_.echoMix > 1)
                l.fail("echo needs a delay in (0, 1] s, feedback in [0, 0.9] and mix in [0, 1]");
        } else if (head == "instrument") {
            instrument in = parseInstrument(l);
            if (instrumentIndex(in.name) >= 0) l.fail("duplicate instrument '" + in.name + "'");
            // Events keep the instrument index in 8 bits, so this limit keeps the casts in
            // voiceLine() from wrapping.
            if (s_.instruments.size() >= 255) l.fail("too many instruments");
            s_.instruments.push_back(std::move(in));
        } else if (head == "voice") {
            std::string name(l.field(1, "voice name"));
            if (isKeyword(name) || voiceIndex(name) >= 0)
                l.fail("bad or duplicate voice name '" + name + "'");
            if (s_.voiceNames.size() >= maxScoreVoices) l.fail("at most 4 voices");
            s_.voiceNames.push_back(std::move(name));
        } else {
            l.fail("unknown line '" + std::string(head) + "'");
        }
    }

    int instrumentIndex(std::string_view name) const {
        for (std::size_t i = 0; i < s_.instruments.size(); ++i)
            if (s_.instruments[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int voiceIndex(std::string_view name) const {
        for (std::size_t i = 0; i < s_.voiceNames.size(); ++i)
            if (s_.voiceNames[i] == name) return static_cast<int>(i);
        return -1;
    }
    int patternIndex(std::string_view name) const {
        for (std::size_t i = 0; i < s_.patterns.size(); ++i)
            if (s_.patterns[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void startPattern(const audioLine& l) {
        std::string name(l.field(1, "pattern name"));
        if (patternIndex(name) >= 0) l.fail("duplicate pattern '" + name + "'");
        if (s_.voiceNames.empty()) l.fail("declare the voices before the first pattern");
        s_.patterns.push_back({name, 0, {}});
        pattern_ = true;
        patternLine_ = l.number;
        // An `@instrument` choice does not carry over from the pattern before; a voice has to name
        // one again before its first plain note.
        for (voiceState& v : voices_) v = {};
    }

    // Appends one line's steps to a voice of the open pattern. A voice may be spread over several
    // lines: its events, bar count and chosen instrument carry on from the line before. Groups are
    // expanded first, so bar lines and `@` tokens inside them take effect on each repeat.
    void voiceLine(const audioLine& l) {
        const int v = voiceIndex(l.fields[0]);
        if (v < 0) l.fail("unknown voice '" + std::string(l.fields[0]) + "'");
        voiceState& state = voices_[v];
        std::vector<scoreEvent>& events = s_.patterns.back().voices[v];
        state.used = true;
        std::vector<std::string_view> tokens;
        std::size_t at = 1;
        expandGroups(l, at, tokens, false);
        for (const std::string_view token : tokens) {
            if (token == "|") {
                // A length counts whole towards the bar it starts in. With 16-step bars and 12
                // steps gone, `c4:8` makes 20 and fails at the next bar line; `c4:4 | -:4` holds
                // the note across it.
                if (state.sinceBar != s_.stepsPerBar)
                    l.fail("bar of " + std::to_string(state.sinceBar) + " steps, expected " +
                           std::to_string(s_.stepsPerBar));
                state.sinceBar = 0;
                state.barred = true;
                continue;
            }
            if (token[0] == '@') {
                state.instrument = instrumentIndex(token.substr(1));
                if (state.instrument < 0) l.fail("unknown instrument '" + std::string(token.substr(1)) + "'");
                continue;
            }
            auto [what, steps] = splitLength(l, token);
            scoreEvent e;
            if (what == ".") {
                e.what = scoreEvent::kind::rest;
            } else if (what == "-") {
                e.what = scoreEvent::kind::hold;
            } else if (int midi = parseNoteName(what); midi >= 0) {
                if (state.instrument < 0) l.fail("note '" + std::string(what) + "' before any @instrument");
                e = {scoreEvent::kind::note, static_cast<std::uint8_t>(state.instrument),
                     static_cast<std::uint8_t>(midi), false};
            } else if (int inst = instrumentIndex(what); inst >= 0) {
                // Note names are tried first, so an instrument named like a note cannot be struck
                // by its own token. The instrument's `note` sets the pitch, and the current `@`
                // choice stays as it was.
                e = {scoreEvent::kind::note, static_cast<std::uint8_t>(inst),
                     static_cast<std::uint8_t>(s_.instruments[inst].note), true};
            } else {
                l.fail("not a note, rest, hold or instrument: '" + std::string(token) + "'");
            }
            events.push_back(e);
            // A default event is a hold: `c4:4` becomes one note and three holds, and `.:4` one
            // rest and three holds that leave the voice released.
            for (int k = 1; k < steps; ++k) events.push_back({});
            state.sinceBar += steps;
        }
    }

    // Copies the tokens of a line with every "( ... )*N" group written out N times; groups nest
    // but stay within their line.
    static void expandGroups(const audioLine& l, std::size_t& at, std::vector<std::string_view>& out,
                             bool inGroup) {
        // `at` is shared with the nested calls, so after one returns the outer loop goes on behind
        // the closing token, which is found at `at - 1`.
        while (at < l.fields.size()) {
            const std::string_view token = l.fields[at++];
            if (token == "(") {
                std::vector<std::string_view> group;
                expandGroups(l, at, group, true);
                const std::string_view close = l.fields[at - 1];
                int repeat = 1;
                if (close.size() > 1) {
                    std::string_view n = close.substr(2);
                    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), repeat);
                    if (close[1] != '*' || ec != std::errc() || end != n.data() + n.size() || repeat < 1 ||
                        repeat > 64)
                        l.fail("bad group end '" + std::string(close) + "'");
                }
                for (int r = 0; r < repeat; ++r) out.insert(out.end(), group.begin(), group.end());
            } else if (token[0] == ')') {
                if (!inGroup) l.fail("')' without '('");
                return;
            } else {
                out.push_back(token);
            }
        }
        if (inGroup) l.fail("'(' without ')' on its line");
    }

    void finishPattern() {
        if (!pattern_) return;
        pattern_ = false;
        scorePattern& p = s_.patterns.back();
        const std::string where = "pattern '" + p.name + "' (line " + std::to_string(patternLine_) + ")";
        for (std::size_t v = 0; v < s_.voiceNames.size(); ++v) {
            if (!voices_[v].used) continue;
            const int open = voices_[v].sinceBar;
            // The last bar may be full or empty, so the closing `|` can be left out. Voices
            // without bar lines skip this test.
            if (voices_[v].barred && open != 0 && open != s_.stepsPerBar)
                fail(where + ": voice '" + s_.voiceNames[v] + "' ends with a bar of " + std::to_string(open) +
                     " steps");
            const int len = static_cast<int>(p.voices[v].size());
            if (p.length == 0) p.length = len;
            if (len != p.length)
                fail(where + ": voice '" + s_.voiceNames[v] + "' has " + std::to_string(len) +
                     " steps, expected " + std::to_string(p.length));
        }
        if (p.length == 0) fail(where + " is empty");
        // Runs over all the slots, not just the declared voices, because the player reads an event
        // from each slot at each step. The rest on step 0 stops a note held over from the pattern
        // before, and the holds after it keep the silence. The length must be above 0 here, or
        // there would be no step 0 to write.
        for (std::size_t v = 0; v < maxScoreVoices; ++v) {
            if (voices_[v].used) continue;
            p.voices[v].assign(p.length, scoreEvent{});
            p.voices[v][0].what = scoreEvent::kind::rest;  // a voice left out is silent
        }
    }

    // `verse+3*2` is taken apart from the right: `*2` gives two entries, `+3` the transposition,
    // and what is left is looked up as the name. `loop` stores the index of the entry that
    // follows, so `order A loop B` gives loopStart 1. Several order lines join into one list.
    void orderLine(const audioLine& l) {
        for (std::size_t i = 1; i < l.fields.size(); ++i) {
            std::string_view token = l.fields[i];
            if (token == "loop") {
                if (s_.loopStart >= 0) l.fail("a second 'loop'");
                s_.loopStart = static_cast<int>(s_.order.size());
                continue;
            }
            int repeat = 1, transpose = 0;
            if (std::size_t star = token.find('*'); star != std::string_view::npos) {
                std::string_view n = token.substr(star + 1);
                auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), repeat);
                if (ec != std::errc() || end != n.data() + n.size() || repeat < 1 || repeat > 64)
                    l.fail("bad repeat in '" + std::string(token) + "'");
                token = token.substr(0, star);
            }
            // The search starts at index 1, so the first character belongs to the name. from_chars
            // takes a minus but not a plus, so only the plus is skipped.
            if (std::size_t sign = token.find_first_of("+-", 1); sign != std::string_view::npos) {
                std::string_view n = token.substr(sign + (token[sign] == '+' ? 1 : 0));
                auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), transpose);
                if (ec != std::errc() || end != n.data() + n.size() || std::abs(transpose) > 24)
                    l.fail("bad transposition in '" + std::string(l.fields[i]) + "'");
                token = token.substr(0, sign);
            }
            const int p = patternIndex(token);
            if (p < 0) l.fail("unknown pattern '" + std::string(token) + "'");
            for (int r = 0; r < repeat; ++r) s_.order.push_back({p, transpose});
        }
        checkTransposedRange(l);
    }

    // Goes over the whole order list so far after each order line. Rests and holds carry midi 0
    // and fixed-pitch notes are not transposed, so both are left out. Note 110 moved by 12 gives
    // 122 and fails; a pattern missing from the order list is not checked.
    void checkTransposedRange(const audioLine& l) const {
        for (const orderEntry& o : s_.order)
            for (const auto& events : s_.patterns[o.pattern].voices)
                for (const scoreEvent& e : events)
                    if (e.what == scoreEvent::kind::note && !e.fixedPitch &&
                        (e.midi + o.transpose < 12 || e.midi + o.transpose > 120))
                        l.fail("transposition moves a note out of range");
    }

    struct voiceState {
        bool used = false;
        bool barred = false;  // has bar lines, so its last bar is checked too
        int instrument = -1;
        int sinceBar = 0;
    };

    // Views the caller's string, which has to outlive the parser.
    std::string_view file_;
    score s_;
    bool pattern_ = false;
    int patternLine_ = 0;
    std::array<voiceState, maxScoreVoices> voices_{};
};

}  // namespace

score parseScore(std::string_view text, std::string_view file, std::string name) {
    return scoreParser(file, std::move(name)).run(text);
}

}  // namespace kw
