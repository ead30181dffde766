#include "platform/backend/web/webStoreBackend.h"

#include <emscripten.h>

namespace kw {
namespace {

// Bytes of the stored text as UTF-8, or -1 when there is none (or storage is refused).
EM_JS(int, storedLength, (const char* key), {
    try {
        const text = localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        err("kestawenna: cannot read the saved progress (" + e.message + "); starting afresh");
        return -1;
    }
});

EM_JS(void, readStored, (const char* key, char* out, int capacity), {
    let text = "";
    try {
        text = localStorage.getItem(UTF8ToString(key)) || "";
    } catch (e) {
    }
    stringToUTF8(text, out, capacity);
});

EM_JS(int, writeStored, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        err("kestawenna: cannot save progress (" + e.message + ")");
        return 0;
    }
});

}  // namespace

webStoreBackend::webStoreBackend(std::string key) : key_(std::move(key)) {}

storedText webStoreBackend::load() {
    const int length = storedLength(key_.c_str());
    if (length <= 0) return {{}, "localStorage"};
    std::string text(std::size_t(length) + 1, '\0');
    readStored(key_.c_str(), text.data(), int(text.size()));
    text.resize(text.find('\0'));
    return {std::move(text), "localStorage"};
}

bool webStoreBackend::save(const std::string& text) { return writeStored(key_.c_str(), text.c_str()) != 0; }

}  // namespace kw
