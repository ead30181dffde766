#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/vec.h"

namespace kw {

enum class inputPhase { started, performed, cancelled };

// How an action turns its controls' value into phases:
// - button: started and performed on press, cancelled on release;
// - value: started and performed when the value leaves zero, performed on every change,
//   cancelled with a zero value when it returns to zero (a move handler sees a final zero);
// - passThrough: performed on every change, never started or cancelled (pointer position).
enum class actionKind { button, value, passThrough };

class inputAction;

struct callbackContext {
    inputPhase phase = inputPhase::performed;
    const inputAction* action = nullptr;
    vec2 value{};

    vec2 readValue() const { return value; }
};

// One game-level action fed by the input system. Callbacks are registered with an owner and
// expire by themselves when that owner is destroyed, so a scene script never has to remember to
// unsubscribe. The action is shared by everyone who registers on it, as is its enabled flag.
class inputAction {
public:
    using callback = std::function<void(const callbackContext&)>;

    inputAction(std::string name, actionKind kind);

    const std::string& name() const { return name_; }
    actionKind kind() const { return kind_; }

    void subscribe(inputPhase phase, const lifeTracked& owner, callback fn);
    void onStarted(const lifeTracked& owner, callback fn) {
        subscribe(inputPhase::started, owner, std::move(fn));
    }
    void onPerformed(const lifeTracked& owner, callback fn) {
        subscribe(inputPhase::performed, owner, std::move(fn));
    }
    void onCancelled(const lifeTracked& owner, callback fn) {
        subscribe(inputPhase::cancelled, owner, std::move(fn));
    }
    // Drops every callback of that owner.
    void unsubscribe(const lifeTracked& owner);
    // Live callbacks (expired owners do not count).
    int callbackCount() const;

    // Enabling takes effect with the next delivery: a control already held then starts the
    // action. Disabling an action in progress cancels it at once (value zero), so flags that
    // its handlers set are cleared.
    void enable();
    void disable();
    bool isEnabled() const { return enabled_; }

    // The value the handlers last saw (zero while disabled or released).
    vec2 readValue() const { return reported_; }
    bool inProgress() const { return inProgress_; }
    bool isPressed() const { return kind_ == actionKind::button && inProgress_; }

    // Fed by the input system with the combined value of the bound controls.
    void setControlValue(vec2 value);
    // Delivers what changed while disabled or since enabling.
    void refresh();

private:
    struct entry {
        inputPhase phase;
        std::weak_ptr<const char> owner;
        const lifeTracked* ownerAddress;
        callback fn;
    };

    void deliver(inputPhase phase, vec2 value);
    void prune();

    std::string name_;
    actionKind kind_;
    bool enabled_ = true;
    bool inProgress_ = false;
    vec2 control_{};
    vec2 reported_{};
    std::vector<entry> entries_;
    int delivering_ = 0;
};

}  // namespace kw
