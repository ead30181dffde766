// Harness scripts come from testers, tools and the web page. Any text either parses, or fails
// with "SOURCE:LINE: problem" on one line; a script that parses is then played on the real game
// for a short run (frames folded into it), so odd values (a tap far outside the field, a press at
// huge pixel coordinates) reach the input system, the UI and the game. A first line "#level N"
// starts level N as --level does.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "fuzz/fuzzCheck.h"
#include "harness/harnessScript.h"
#include "harness/scriptPlayer.h"
#include "harness/stateDump.h"
#include "platform/backend/headless/headlessRunner.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

using namespace kw;

namespace {

constexpr long runFrames = 90;

int levelLine(std::string_view text) {
    constexpr std::string_view tag = "#level ";
    if (!text.starts_with(tag)) return 0;
    int level = 0;
    const char* begin = text.data() + tag.size();
    std::from_chars(begin, text.data() + text.size(), level);
    return level >= 1 && level <= 100 ? level : 0;
}

void play(std::vector<scriptCommand> commands, int level) {
    for (auto& c : commands) c.frame %= runFrames;
    std::stable_sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.frame < b.frame; });

    world w;
    w.random() = randomGenerator(1);
    commandLine options;
    options.mode = runMode::headless;
    appServices services(w, options);
    registerGameScenes(w);
    startMainScene(w);
    if (level) startLevel(w, level);  // refused while levels are not playable: the run goes on

    std::ostringstream dump;
    headlessConfig config;
    config.frames = runFrames;
    config.dump = &dump;
    headlessHooks hooks;
    hooks.dumpState = dumpState;
    attachScript(config, hooks, std::move(commands));
    headlessRunner runner(w, services.input(), std::move(config), std::move(hooks));
    KW_FUZZ_CHECK(runner.run() == 0, "a parsed script runs to its end");

    std::istringstream lines(dump.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        KW_FUZZ_CHECK(line.size() > 2 && line.front() == '{' && line.back() == '}',
                      "each dump line is one object");
    }
    KW_FUZZ_CHECK(count >= 1, "a run ends with a dump");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<scriptCommand> commands;
    try {
        commands = parseHarnessScript(text, "fuzz.txt");
    } catch (const scriptError& e) {
        const std::string_view message = e.what();
        KW_FUZZ_CHECK(message.starts_with("fuzz.txt:"), "the message names the script");
        KW_FUZZ_CHECK(message.find('\n') == std::string_view::npos, "the message is one line");
        return 0;
    }
    long previous = 0;
    for (const auto& c : commands) {
        KW_FUZZ_CHECK(c.frame >= previous && c.frame <= std::numeric_limits<int>::max(),
                      "commands in frame order");
        KW_FUZZ_CHECK(c.line >= 1, "a command knows its line");
        KW_FUZZ_CHECK(std::isfinite(c.value.x) && std::isfinite(c.value.y), "values are finite");
        if (c.op == scriptOp::move)
            KW_FUZZ_CHECK(std::fabs(c.value.x) <= 1 && std::fabs(c.value.y) <= 1, "move values in -1..1");
        previous = c.frame;
    }
    play(std::move(commands), levelLine(text));
    return 0;
}
