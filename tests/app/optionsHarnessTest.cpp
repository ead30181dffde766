// The options a player sets, stored and restored across runs, and what they change on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "app/headlessBinary.h"
#include "platform/input/inputCodes.h"

using namespace kw::harnessRun;

namespace {

struct picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    float luminance(int i) const {
        return 0.299f * rgb[3 * i] + 0.587f * rgb[3 * i + 1] + 0.114f * rgb[3 * i + 2];
    }
};

picture readPng(const fs::path& p) {
    picture out;
    int channels = 0;
    unsigned char* data = stbi_load(p.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return out;
    out.rgb.assign(data, data + 3 * out.width * out.height);
    stbi_image_free(data);
    return out;
}

// The options screen from the main screen, one step up from BACK to REDUCE FLASHING, toggled,
// and BACK, which stores the options.
constexpr const char* toggleFlashing =
    "10 nav down\n11 nav submit\n20 nav up\n21 nav submit\n22 nav down\n23 nav submit\n";

}  // namespace

TEST_F(headlessBinary, reduceFlashingIsStoredAndRestored) {
    const std::string store = "--store '" + (dir / "settings").string() + "'";
    auto r = run("--headless --frames 30 --script - --dump - " + store, toggleFlashing);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(lines(r.out).back().find("\"reduce_flashing\":1"), std::string::npos) << r.out;
    // The next start reads it back: toggling it once more turns it off.
    r = run("--headless --frames 30 --script - --dump - " + store, toggleFlashing);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(lines(r.out).back().find("\"reduce_flashing\":0"), std::string::npos) << r.out;
}

TEST_F(headlessBinary, reduceFlashingDimsTheBurstOfAKickedMonster) {
    // Level 1 played to its end: the monster bursts at frame 347 or so; frame 359 is mid-burst.
    auto shot = [&](int reduce) {
        const std::string name = "burst" + std::to_string(reduce) + ".png";
        const auto r = run("--headless --seed 1 --level 1 --set chapter=0 --set reduce_flashing=" +
                           std::to_string(reduce) + " --play LRRRLLL --frames 362 --screenshot 359:" + name);
        EXPECT_EQ(r.status, 0) << r.err;
        return readPng(dir / name);
    };
    const picture full = shot(0), reduced = shot(1);
    ASSERT_EQ(full.rgb.size(), 288u * 144 * 3);
    ASSERT_EQ(reduced.rgb.size(), full.rgb.size());
    // Where the two differ is the burst: its brightest pixel is white at full strength.
    float fullPeak = 0, reducedPeak = 0;
    int differing = 0;
    for (int i = 0; i < full.width * full.height; ++i) {
        if (std::equal(&full.rgb[3 * i], &full.rgb[3 * i + 3], &reduced.rgb[3 * i])) continue;
        ++differing;
        fullPeak = std::max(fullPeak, full.luminance(i));
        reducedPeak = std::max(reducedPeak, reduced.luminance(i));
    }
    EXPECT_GT(differing, 20);
    EXPECT_GT(fullPeak, 240);
    EXPECT_LT(reducedPeak, 140);
}

namespace {

std::string keyCodeText(kw::keyCode k) { return std::to_string(static_cast<int>(k)); }

// The options screen from the main screen; BACK is selected there.
constexpr const char* toOptions = "10 nav down\n11 nav submit\n";

}  // namespace

TEST_F(headlessBinary, displayAndKeyOptionsAreStoredAndRestored) {
    const struct {
        const char* what;
        std::string script;  // from the options screen's BACK, ending on the options
        std::string storeLine, dumpField;
    } cases[] = {
        // One up to REDUCE FLASHING (no fullscreen headless), one more to SHARP, then FILL.
        {"fill scaling", "20 nav up\n21 nav up\n22 nav right\n23 nav submit\n", "\"fill_scaling\":1",
         "\"fillScaling\":true"},
        // KEYS left of BACK; its first row is LEFT; J pressed for it; Escape back to the options.
        {"a key",
         "20 nav left\n21 nav submit\n25 nav submit\n27 rawkey j down\n28 rawkey j up\n30 nav back\n",
         "\"key_left\":" + keyCodeText(kw::keyCode::j), "\"left\":\"j\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string store = "--store '" + (dir / (std::string("settings-") + c.what)).string() + "'";
        // Escape on the options stores them.
        auto r = run("--headless --frames 60 --script - --dump - " + store,
                     toOptions + c.script + "50 nav back\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(lines(r.out).back().find(c.storeLine), std::string::npos) << r.out;
        EXPECT_NE(lines(r.out).back().find(c.dumpField), std::string::npos) << r.out;
        r = run("--headless --frames 2 --dump - " + store);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(lines(r.out).back().find(c.dumpField), std::string::npos) << "not restored: " << r.out;
    }
}

TEST_F(headlessBinary, thePlayersKeysDriveALevel) {
    // Level 1 in the 16-bit look: Kesta stands at (7, 2) and can walk left; her tutorial closes
    // at frame 170.
    const struct {
        const char* what;
        std::string stored;
        const char* pressed;
        const char* x;
    } cases[] = {
        {"the default key", "", "a", "\"x\":6"},
        {"a new key for left", "--set key_left=" + keyCodeText(kw::keyCode::j), "j", "\"x\":6"},
        {"the old key after it", "--set key_left=" + keyCodeText(kw::keyCode::j), "a", "\"x\":7"},
        {"a key swapped from right", "--set key_left=" + keyCodeText(kw::keyCode::d), "d", "\"x\":6"},
        {"the arrow, always", "--set key_left=" + keyCodeText(kw::keyCode::j), "left", "\"x\":6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = c.pressed;
        const auto r = run("--headless --level 1 --script - --dump - --frames 260 " + c.stored,
                           "170 nav submit\n200 rawkey " + key + " down\n202 rawkey " + key + " up\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string last = lines(r.out).back();
        const auto kesta = last.find("\"name\":\"Kesta\"");
        ASSERT_NE(kesta, std::string::npos) << last;
        EXPECT_EQ(last.compare(last.find("\"x\":", kesta), std::string(c.x).size(), c.x), 0)
            << last.substr(kesta, 80);
    }
}
