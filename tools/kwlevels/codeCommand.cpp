// `code` and `decode`: a level file to its share code and back.
#include <cstdio>

#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "model/levelLayout.h"
#include "model/shareCode.h"
#include "model/shelfLevel.h"

namespace kw::levels {

namespace {

// A level file in any form the tool writes: 88 bytes, text, or a shelf level with its theme and par.
sharedLevel readSharedLevel(const std::filesystem::path& path) {
    const std::string data = readWholeFile(path);
    // The binary form carries only the layout, so theme and par start at 0; a par of 0 means not
    // proven.
    if (looksBinary(data)) return {parseLevelBytes(data), 0, 0};
    std::string why;
    auto level = parseShelfLevel(data, why);
    // The text parser reports failure through its result and a reason. Throwing here gives both
    // forms the same kind of error, so the caller needs a single catch.
    if (!level) throw levelFormatError(why);
    return *level;
}

}  // namespace

int runCode(const argList& args) {
    const commandArgs a(args, {"--theme", "--par"}, {});
    if (a.positional().size() != 1) throw usageError("code wants FILE");
    const std::filesystem::path in = a.positional()[0];
    sharedLevel level;
    // A bad file is reported here with its name and status 1, whereas a bad command line is thrown
    // as a usageError.
    try {
        level = readSharedLevel(in);
    } catch (const levelFormatError& e) {
        std::fprintf(stderr, "kwlevels: %s: %s\n", in.string().c_str(), e.what());
        return 1;
    }
    // Options override what the file says; without them its own theme and par are kept.
    if (const auto theme = a.value("--theme")) {
        const auto number = themeNumber(*theme);
        if (!number) throw usageError("--theme wants caves, space, egypt, water, spooky or 0 to 4");
        level.theme = *number;
    }
    level.par = static_cast<int>(a.number("--par", level.par, 0, maxSharedPar));
    // Checked only after the overrides, because the combination of layout, theme and par is what
    // gets encoded.
    if (const std::string problem = shareCodeProblem(level); !problem.empty()) {
        std::fprintf(stderr, "kwlevels: %s: %s; it has no code\n", in.string().c_str(), problem.c_str());
        return 1;
    }
    std::printf("%s\n", encodeShareCode(level).c_str());
    return 0;
}

int runDecode(const argList& args) {
    const commandArgs a(args, {}, {"--text", "--shelf"});
    if (a.positional().size() != 2) throw usageError("decode wants CODE and OUT");
    // Each flag picks a different output format, so both together would have no clear meaning.
    // With neither, the binary form is written.
    if (a.has("--text") && a.has("--shelf")) throw usageError("decode takes --text or --shelf, not both");
    std::string why;
    const auto level = decodeShareCode(a.positional()[0], why);
    if (!level) {
        std::fprintf(stderr, "kwlevels: %s\n", why.c_str());
        return 1;
    }
    // Only the shelf form receives the whole level. The other two get just the layout, so the
    // theme and par printed below are not in those files.
    const std::string data = a.has("--shelf")  ? formatShelfLevel(*level)
                             : a.has("--text") ? formatLevelText(level->layout)
                                               : formatLevelBytes(level->layout);
    writeWholeFile(a.positional()[1], data);
    std::printf("theme %s, par %s\n", std::string(themeNames[level->theme]).c_str(),
                level->par > 0 ? std::to_string(level->par).c_str() : "not proven");
    return 0;
}

}  // namespace kw::levels
