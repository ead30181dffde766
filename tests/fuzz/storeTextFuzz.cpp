// The settings file is the one input a player's machine hands us unasked: whatever it holds,
// reading it keeps every good line, drops only damaged ones, and what we write back reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzzCheck.h"
#include "platform/storage/settingsStore.h"
#include "platform/storage/storeText.h"

using namespace kw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const parsedStore parsed = parseStoreText(text);

    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const auto newline = text.find('\n', at);
        at = newline == std::string_view::npos ? text.size() : newline + 1;
    }
    KW_FUZZ_CHECK(parsed.damagedLines >= 0 && parsed.damagedLines <= lines,
                  "damaged lines within the line count");
    KW_FUZZ_CHECK((parsed.damagedLines == 0) == (parsed.firstDamagedLine == 0),
                  "first damaged line set with damage");
    KW_FUZZ_CHECK(parsed.firstDamagedLine <= lines, "first damaged line inside the text");
    KW_FUZZ_CHECK(parsed.values.size() + std::size_t(parsed.damagedLines) <= std::size_t(lines),
                  "a line gives at most one value or one damage");
    for (const auto& [key, value] : parsed.values)
        KW_FUZZ_CHECK(isValidStoreKey(key), "only valid keys are kept");

    const std::string written = formatStoreText(parsed.values);
    const parsedStore reread = parseStoreText(written);
    KW_FUZZ_CHECK(reread.damagedLines == 0, "our own text has no damaged line");
    KW_FUZZ_CHECK(reread.values == parsed.values, "our own text reads back the same");

    // The store over that text keeps the same values and saves them unchanged.
    auto backend = std::make_unique<memoryStoreBackend>(std::string(text));
    memoryStoreBackend* raw = backend.get();
    settingsStore store(std::move(backend));
    KW_FUZZ_CHECK(store.values() == parsed.values, "the store holds what the parser read");
    store.setInt("level_number", 7);
    KW_FUZZ_CHECK(store.save(), "a memory store saves");
    const parsedStore saved = parseStoreText(raw->load().text);
    KW_FUZZ_CHECK(saved.damagedLines == 0 && saved.values == store.values(), "a save reads back as it was");
    return 0;
}
