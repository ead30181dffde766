#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

// The sprite sources are generated: the generators in tools/art are the art's single source. A
// fresh run of them must give exactly the committed files, so that nobody edits the output by hand
// and a changed generator is never left without its regenerated art.
namespace kw {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> spriteFiles(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".sprites") out.insert(e.path().filename().string());
    return out;
}

TEST(artSourcesTest, generatorsReproduceTheCommittedSprites) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3 to run the generators";
    const fs::path source = KW_SOURCE_DIR;
    const fs::path out = fs::temp_directory_path() / ("kwArtCheck" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string run =
        "KW_ART_OUT='" + out.string() + "' python3 -B '" + (source / "tools/art/generate.py").string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    const fs::path committed = source / "src/content/art";
    EXPECT_EQ(spriteFiles(out), spriteFiles(committed));
    for (const std::string& name : spriteFiles(committed))
        EXPECT_TRUE(readAll(out / name) == readAll(committed / name))
            << name << " differs from a fresh run of the generators: regenerate it (tools/art/generate.py), "
            << "do not edit it by hand";
    fs::remove_all(out);
}

}  // namespace
}  // namespace kw
