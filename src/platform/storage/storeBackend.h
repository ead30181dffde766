#pragma once
#include <string>
#include <utility>

namespace kw {

// The text of the stored settings and where it came from (named in messages).
struct storedText {
    std::string text;
    std::string source;
};

// Where the settings text lives: a file on the desktop, memory in headless runs, the
// browser's storage on the web. The store parses and formats; a backend only keeps text.
class storeBackend {
public:
    virtual ~storeBackend() = default;
    // The stored text; empty when nothing has been stored yet. Never fails: a device that
    // cannot be read gives what it can and says why on stderr.
    virtual storedText load() = 0;
    // Replaces the stored text. False on failure, with one line on stderr naming the cause.
    virtual bool save(const std::string& text) = 0;
    // The next save may hold fewer cleared levels than the store it replaces: the player asked
    // for it. Without this, a backend that can tell may refuse such a save.
    virtual void permitProgressLoss() {}
};

// Keeps the text in memory for the life of the process.
class memoryStoreBackend : public storeBackend {
public:
    explicit memoryStoreBackend(std::string text = {}) : text_(std::move(text)) {}
    storedText load() override { return {text_, "memory"}; }
    bool save(const std::string& text) override {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

}  // namespace kw
