// Arguments come from shells, scripts and tools we do not control. The input is split at NUL
// bytes into arguments. Whatever they are, the parser answers: options, or status 2 with one
// line naming the problem.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/commandLine.h"
#include "fuzz/fuzzCheck.h"
#include "platform/storage/storeText.h"

using namespace kw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty() || size == 0) args.push_back(current);

    const parseOutcome out = parseCommandLine(args);
    if (!out.ok()) {
        KW_FUZZ_CHECK(out.exitStatus == 2, "a bad command line exits with 2");
        KW_FUZZ_CHECK(!out.message.empty(), "a bad command line is named");
        KW_FUZZ_CHECK(out.message.find('\n') == std::string::npos, "the message is one line");
        return 0;
    }
    KW_FUZZ_CHECK(out.exitStatus == 0 && out.message.empty(), "a good command line has no message");
    const commandLine& c = out.options;
    if (c.mode == runMode::help) return 0;  // --help ends the parse: what came with it is never used
    KW_FUZZ_CHECK(std::isfinite(c.aspect) && c.aspect >= 0.25f && c.aspect <= 8.0f, "aspect in range");
    KW_FUZZ_CHECK(c.level >= 0 && c.level <= 100, "level in range");
    KW_FUZZ_CHECK(!c.frames || *c.frames >= 0, "frames not negative");
    for (const auto& s : c.settings) KW_FUZZ_CHECK(isValidStoreKey(s.key), "--set keys are valid store keys");
    for (const auto& shot : c.screenshots) {
        KW_FUZZ_CHECK(shot.frame >= 0 && !shot.path.empty(), "screenshot frame and path");
        KW_FUZZ_CHECK(!c.frames || shot.frame < *c.frames, "screenshot inside the run");
    }
    KW_FUZZ_CHECK(c.playMoves.find_first_not_of("LRUDS") == std::string::npos, "moves use the move letters");
    return 0;
}
