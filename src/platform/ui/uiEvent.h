#pragma once
#include <functional>
#include <vector>

namespace kw {

// A list of handlers called in the order they were added (button clicks, value changes, back).
template <class... Args>
class uiEvent {
public:
    using handler = std::function<void(Args...)>;

    void addListener(handler h) { handlers_.push_back(std::move(h)); }
    void removeAllListeners() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // A handler may add or remove handlers; this call still runs the ones present when it began.
    void invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (auto& h : snapshot) h(args...);
    }

private:
    std::vector<handler> handlers_;
};

}  // namespace kw
