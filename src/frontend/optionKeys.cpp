/*
 * Turns the key bindings into one stored integer per action and back, starting from the defaults
 * when reading.
 */
#include "frontend/optionKeys.h"

#include "platform/storage/settingsStore.h"

namespace kw {

std::string optionKeys::keyOf(boundAction action) {
    return std::string("key_") + actionNames[static_cast<std::size_t>(action)];
}

keyBindings readKeyBindings(const settingsStore& s) {
    keyBindings keys = keyBindings::defaults();
    for (std::size_t i = 0; i < boundActionCount; ++i) {
        const std::string key = optionKeys::keyOf(boundAction(i));
        if (!s.hasKey(key)) continue;
        const int code = s.getInt(key);
        // Zero, negative and too large codes are skipped before the cast, leaving that action as
        // it stands.
        if (code > 0 && code < static_cast<int>(keyCodeCount)) keys.assign(boundAction(i), keyCode(code));
    }
    return keys;
}

void writeKeyBindings(settingsStore& s, const keyBindings& keys) {
    bool stored = keys != keyBindings::defaults();
    // Keys already stored must be rewritten even when the bindings are back at the defaults, or
    // the old ones would return on the next read.
    for (std::size_t i = 0; i < boundActionCount && !stored; ++i)
        stored = s.hasKey(optionKeys::keyOf(boundAction(i)));
    if (!stored) return;
    for (std::size_t i = 0; i < boundActionCount; ++i)
        s.setInt(optionKeys::keyOf(boundAction(i)), static_cast<int>(keys.keyOf(boundAction(i))));
}

}  // namespace kw
