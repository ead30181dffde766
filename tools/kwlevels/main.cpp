// kwlevels: the level designer's tool.

#include <cstdio>
#include <exception>
#include <string>

#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"

namespace {

// Printed for a missing command, for help and after a usage error. The adjacent literals join into
// one string, so each line needs its own \n. A new command needs an entry here as well as a branch
// in main.
constexpr const char* usage =
    "usage: kwlevels COMMAND ...\n"
    "  convert IN OUT                 text level <-> 88-byte level file (direction from IN)\n"
    "  solve FILE [--max-states N] [--trace]\n"
    "                                 shortest solution (L R U D, S switches) and states searched\n"
    "  stats [FILES] [--markdown] [--explore N] [--curve]\n"
    "                                 length, states, branching, traps, mechanics (default: shipped "
    "levels);\n"
    "                                 --curve: per chapter, how the states climb with the level number\n"
    "  generate --seed S --target N [--chapter C] [--count K] [--steps N] [--out DIR]\n"
    "           [--from FILE [--keep-structure | --shuffle-only]] [--palette CHARS] [--max-states N]\n"
    "                                 mutate layouts toward a solution length (progress on stderr);\n"
    "                                 the result is trimmed as by trim; writes text levels\n"
    "  trim FILE [--out FILE] [--max-states N]\n"
    "                                 drop the rocks, dirt and enemies the puzzle does not need\n"
    "  verify [--game PATH] [--model-only] [--levels DIR] [--jobs N] [--timeout S]\n"
    "                                 check every shipped level and replay its solution in the game\n"
    "  par [--levels DIR] [--out FILE] [--jobs N]\n"
    "                                 write the par table (src/model/parTable.cpp) from the shortest "
    "solutions\n"
    "  code FILE [--theme NAME] [--par N]\n"
    "                                 the level's share code (FILE: 88 bytes, text, or a saved level with\n"
    "                                 its theme and par)\n"
    "  decode CODE OUT [--text | --shelf]\n"
    "                                 write the level of a share code (88 bytes unless asked otherwise)\n";

}  // namespace

// The exit status is 2 for a wrong command line, 1 for any other standard exception, and otherwise
// what the command returns; generate, for one, returns 1 by itself when it made no level.
int main(int argc, char** argv) {
    using namespace kw::levels;
    // Has to come before argv[1] is read, as there is no command to read here.
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    // Drops the program name and the command: `kwlevels trim a.txt --out b.txt` passes on a.txt,
    // --out and b.txt. With a command alone the list is empty.
    const argList args(argv + 2, argv + argc);
    try {
        if (command == "convert") return runConvert(args);
        if (command == "solve") return runSolve(args);
        if (command == "stats") return runStats(args);
        if (command == "generate") return runGenerate(args);
        if (command == "trim") return runTrim(args);
        if (command == "verify") return runVerify(args);
        if (command == "par") return runPar(args);
        if (command == "code") return runCode(args);
        if (command == "decode") return runDecode(args);
        // Help that was asked for goes to stdout with status 0, while the same text after a
        // mistake goes to stderr.
        if (command == "--help" || command == "help") {
            std::fputs(usage, stdout);
            return 0;
        }
        // Thrown rather than printed, so an unknown command gets the same message form and status
        // as a bad option.
        throw usageError("unknown command '" + command + "'");
    } catch (const usageError& e) {
        // Handlers are tried in order, so this one must stay ahead of the general one, which
        // prints no usage text.
        std::fprintf(stderr, "kwlevels: %s\n%s", e.what(), usage);
        return 2;
    } catch (const std::exception& e) {
        // A palette character the generator does not know ends up here, as does a level that par
        // could not solve.
        std::fprintf(stderr, "kwlevels: %s\n", e.what());
        return 1;
    }
}
