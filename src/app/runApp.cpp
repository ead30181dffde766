/*
 * Parses the arguments once and runs the one mode they select, whose status becomes the program's.
 * A command line that does not parse ends here, before any mode has started.
 */
#include <cstdio>
#include <exception>

#include "app/runModes.h"

namespace kw {

int runApp(const std::vector<std::string>& args) {
    const parseOutcome parsed = parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "kestawenna: %s\n", parsed.message.c_str());
        return parsed.exitStatus;
    }
    const commandLine& options = parsed.options;
    switch (options.mode) {
        case runMode::help:
            std::fputs(usageText().c_str(), stdout);
            return 0;
        case runMode::headless:
            return runHeadless(options);
        case runMode::game:
            return runWindowed(options);
        case runMode::exportSprites:
        case runMode::renderAudio:
            return runTool(options);
    }
    // Every listed mode returns above, so this is reached only if `mode` holds a value outside the
    // enum.
    return 2;
}

}  // namespace kw
