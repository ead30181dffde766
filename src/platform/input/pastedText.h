#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace kw {

// Text the player pasted (the clipboard on the paste keys, a page's paste event), handed to
// whoever listens. Like an action's callbacks, a listener expires with its owner.
class pastedText {
public:
    using callback = std::function<void(const std::string&)>;

    void onPasted(const lifeTracked& owner, callback fn);
    // Drops every callback of that owner.
    void unsubscribe(const lifeTracked& owner);
    // Fed by the input system's flush, so handlers run between frames.
    void deliver(const std::string& text);

private:
    struct entry {
        std::weak_ptr<const char> owner;
        const lifeTracked* ownerAddress;
        callback fn;
    };

    std::vector<entry> entries_;
};

}  // namespace kw
