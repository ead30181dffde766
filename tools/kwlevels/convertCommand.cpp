/*
 * Converts a level file to the opposite form, binary to text or text to binary, choosing the
 * direction from the content of the input and not from file names.
 */
#include <cstdio>

#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "model/levelLayout.h"

namespace kw::levels {

int runConvert(const argList& args) {
    const commandArgs a(args, {}, {});
    if (a.positional().size() != 2) throw usageError("convert wants IN and OUT");
    const std::filesystem::path in = a.positional()[0], out = a.positional()[1];
    const std::string data = readWholeFile(in);
    const bool binary = looksBinary(data);
    levelLayout level;
    try {
        level = parseLevelData(data);
    } catch (const levelFormatError& e) {
        std::fprintf(stderr, "kwlevels: %s: %s\n", in.string().c_str(), e.what());
        return 1;
    }
    // Reached only after a successful parse, so a malformed input leaves the output file
    // untouched.
    writeWholeFile(out, binary ? formatLevelText(level) : formatLevelBytes(level));
    return 0;
}

}  // namespace kw::levels
