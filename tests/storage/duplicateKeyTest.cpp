#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/storage/settingsStore.h"
#include "platform/storage/storeBackend.h"

using namespace kw;

namespace {

// Keeps the stored text where the test can read it after the store has saved.
class sharedTextBackend : public storeBackend {
public:
    explicit sharedTextBackend(std::string& text) : text_(text) {}
    storedText load() override { return {text_, "test"}; }
    bool save(const std::string& text) override {
        text_ = text;
        return true;
    }

private:
    std::string& text_;
};

}  // namespace

// A hand-edited or merged file can name a key twice; the later line is the newer word.
TEST(duplicateStoreKeys, theLastWholeLineForAKeyWins) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"level_001=1\nlevel_001=2\n", 2},
        {"level_001=2\nlevel_001=1\n", 1},
        {"level_001=5\nchapter=3\nlevel_001=-4\nlevel_001=7\n", 7},
        {"level_001=0\nlevel_001=9\n", 9},
        {"level_001=3\nlevel_001=x\n", 3},  // a damaged later line takes nothing away
        {"level_001=3\nlevel_001=\n", 3},
        {" level_001 = 4\nlevel_001=6\r\n", 6},  // the same key, however it is spaced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        settingsStore store(std::make_unique<sharedTextBackend>(text));
        EXPECT_EQ(store.getInt("level_001"), c.value);

        // Saved and read back, the key is there once, with the value that won.
        ASSERT_TRUE(store.save());
        EXPECT_EQ(text.find("level_001="), text.rfind("level_001=")) << text;
        settingsStore reread(std::make_unique<sharedTextBackend>(text));
        EXPECT_EQ(reread.getInt("level_001"), c.value);
    }
}
