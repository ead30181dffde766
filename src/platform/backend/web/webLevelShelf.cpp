#include "platform/backend/web/webLevelShelf.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

namespace kw {
namespace {

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off

// The names under the prefix, one a line; with a buffer too small (or none), only its length in
// UTF-8 bytes. Storage that cannot be read lists nothing.
EM_JS(int, shelfKeys, (const char* prefix, char* out, int capacity), {
    const start = UTF8ToString(prefix);
    const newline = String.fromCharCode(10);  // no escapes: the tool chain's metadata would choke on them
    const names = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key !== null && key.startsWith(start))
                names.push(key.substring(start.length).split(newline).join("?"));
        }
    } catch (e) {
        err("kestawenna: cannot read the saved levels (" + e.message + ")");
    }
    const text = names.join(newline);
    const length = lengthBytesUTF8(text);
    if (out && capacity > length) stringToUTF8(text, out, capacity);
    return length;
});

// The text's length in UTF-8 bytes, copied when it fits; -1 when there is none.
EM_JS(int, shelfRead, (const char* key, char* out, int capacity), {
    try {
        const text = localStorage.getItem(UTF8ToString(key));
        if (text === null) return -1;
        const length = lengthBytesUTF8(text);
        if (out && capacity > length) stringToUTF8(text, out, capacity);
        return length;
    } catch (e) {
        return -1;
    }
});

// 0 when saved, 1 when the storage is full, 2 when the browser refuses it.
EM_JS(int, shelfWrite, (const char* key, const char* text, int length), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 0;
    } catch (e) {
        return e.name === "QuotaExceededError" ? 1 : 2;
    }
});

EM_JS(int, shelfErase, (const char* key), {
    try {
        const name = UTF8ToString(key);
        if (localStorage.getItem(name) === null) return 0;
        localStorage.removeItem(name);
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

std::string keyOf(const std::string& name) { return webLevelShelf::keyPrefix + name; }

// Asks for the length, then for the text in a buffer that holds it and its NUL.
template <class fetch>
std::optional<std::string> fetched(fetch ask) {
    const int length = ask(nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (ask(text.data(), static_cast<int>(text.size())) != length) return std::nullopt;  // changed meanwhile
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::vector<std::string> webLevelShelf::entries() const {
    const std::string all =
        fetched([](char* out, int capacity) { return shelfKeys(keyPrefix, out, capacity); }).value_or("");
    std::vector<std::string> names;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        names.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

std::optional<std::string> webLevelShelf::read(const std::string& name) const {
    const std::string key = keyOf(name);
    return fetched([&](char* out, int capacity) { return shelfRead(key.c_str(), out, capacity); });
}

bool webLevelShelf::write(const std::string& name, std::string_view text) {
    const std::string whole(text);  // the text must end in a NUL for the page's side
    const int result = shelfWrite(keyOf(name).c_str(), whole.c_str(), static_cast<int>(whole.size()));
    if (result == 0) return true;
    std::fprintf(stderr, "kestawenna: cannot save level '%s': %s\n", name.c_str(),
                 result == 1 ? "the browser's storage is full" : "the browser refuses storage to this page");
    return false;
}

bool webLevelShelf::erase(const std::string& name) { return shelfErase(keyOf(name).c_str()) == 1; }

}  // namespace kw
