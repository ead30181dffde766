#include "platform/input/pastedText.h"

#include <algorithm>

namespace kw {

void pastedText::onPasted(const lifeTracked& owner, callback fn) {
    if (fn) entries_.push_back({owner.lifeToken(), &owner, std::move(fn)});
}

void pastedText::unsubscribe(const lifeTracked& owner) {
    std::erase_if(entries_, [&](const entry& e) { return e.ownerAddress == &owner; });
}

void pastedText::deliver(const std::string& text) {
    std::erase_if(entries_, [](const entry& e) { return e.owner.expired(); });
    // A copy: a handler may subscribe or leave while it runs.
    const std::vector<entry> listeners = entries_;
    for (const entry& e : listeners)
        if (!e.owner.expired()) e.fn(text);
}

}  // namespace kw
