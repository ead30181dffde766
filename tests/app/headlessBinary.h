#pragma once
// Runs the game binary headless in a fresh folder per test and reads back what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "faults/childProcess.h"

namespace kw::harnessRun {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct runResult {
    int status = -1;
    std::string out, err;
};

// The reading helpers the fault tests use for their child processes serve here too.
using kw::faults::slurpFile;

inline std::string slurp(const fs::path& p) { return slurpFile(p); }

// Runs the game binary in a fresh folder with the given arguments (a shell word list).
struct headlessBinary : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("kw_headless_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    runResult run(const std::string& args, const std::string& input = "") {
        const fs::path in = dir / "stdin.txt";
        std::ofstream(in, std::ios::binary) << input;
        const std::string cmd = "cd '" + dir.string() + "' && '" KW_GAME_BINARY "' " + args +
                                " <stdin.txt >stdout.txt 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "stdout.txt"), slurp(dir / "stderr.txt")};
    }

    // Width and height from a PNG's header chunk; zeros if the file is not a PNG.
    std::pair<int, int> pngSize(const std::string& name) {
        const std::string png = slurp(dir / name);
        if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n"s) != 0 ||
            png.compare(12, 4, "IHDR") != 0)
            return {0, 0};
        auto be32 = [&](std::size_t at) {
            return int((unsigned char)png[at]) << 24 | int((unsigned char)png[at + 1]) << 16 |
                   int((unsigned char)png[at + 2]) << 8 | int((unsigned char)png[at + 3]);
        };
        return {be32(16), be32(20)};
    }
};

inline std::vector<std::string> lines(const std::string& text) { return kw::faults::textLines(text); }

}  // namespace kw::harnessRun
