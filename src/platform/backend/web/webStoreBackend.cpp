#include "platform/backend/web/webStoreBackend.h"

#include <emscripten.h>

namespace kw {
namespace {

// Bytes of the stored text as UTF-8, or -1 when there is none (or storage is refused).
// clang-format off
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

// 0 when saved, 1 when the storage is full, 2 when the browser refuses it.
EM_JS(int, writeStored, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return e.name === "QuotaExceededError" ? 1 : 2;
    }
});
// clang-format on

std::string saveProblem(int result) {
    if (result == 0) return {};
    return std::string("settings: cannot save progress: ") +
           (result == 1 ? "the browser's storage is full" : "the browser refuses storage to this page");
}

}  // namespace

webStoreBackend::webStoreBackend(std::string key)
    : key_(std::move(key)), problems_("the progress in localStorage") {}

storedText webStoreBackend::load() {
    const int length = storedLength(key_.c_str());
    if (length <= 0) return {{}, "localStorage"};
    std::string text(std::size_t(length) + 1, '\0');
    readStored(key_.c_str(), text.data(), int(text.size()));
    text.resize(text.find('\0'));
    return {std::move(text), "localStorage"};
}

bool webStoreBackend::save(const std::string& text) {
    return problems_.report(saveProblem(writeStored(key_.c_str(), text.c_str())));
}

}  // namespace kw
