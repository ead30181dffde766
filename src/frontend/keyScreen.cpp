// The key screen: the player's key for each action, chosen by pressing it; RESET brings back the
// defaults. It takes the place of the options while it is open.
#include <cctype>
#include <string>
#include <string_view>

#include "frontend/frontend.h"
#include "frontend/optionKeys.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/ui/button.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiSystem.h"

namespace kw {

namespace {

using optionKeys::actionCaptions;

// What a key row shows: six characters at most, so every name fits its button.
std::string keyLabel(keyCode k) {
    // Pairs a key with the short text shown in place of its table name; a key missing from the
    // list falls through to keyCodeNames below.
    struct shortName {
        keyCode key;
        const char* text;
    };
    static constexpr shortName shortNames[] = {
        {keyCode::escape, "ESC"},        {keyCode::backspace, "BKSP"},     {keyCode::insert, "INS"},
        {keyCode::del, "DEL"},           {keyCode::pageUp, "PGUP"},        {keyCode::pageDown, "PGDN"},
        {keyCode::leftBracket, "LBRKT"}, {keyCode::rightBracket, "RBRKT"}, {keyCode::semicolon, "SEMI"},
        {keyCode::apostrophe, "QUOTE"},  {keyCode::backslash, "BSLASH"},   {keyCode::unknown, "NONE"},
    };
    for (const shortName& n : shortNames)
        if (n.key == k) return n.text;
    std::string text(keyCodeNames[static_cast<std::size_t>(k)]);
    // toupper is undefined for negative values, which a plain char can hold, hence the step
    // through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A missing row, "key" child or text label is skipped quietly, so callers may pass unset rows.
void setLabel(button* row, const std::string& text) {
    sceneObject* key = row ? row->object().findChild("key") : nullptr;
    if (auto* label = key ? key->getComponent<textLabel>() : nullptr) label->setText(text);
}

}  // namespace

bool frontend::keysOpen() const { return keysScreen && keysScreen->activeSelf(); }

void frontend::startKeys() {
    if (!keysScreen) return;
    buttonClick();
    optionsScreen->setActive(false);
    keysScreen->setActive(true);
    if (keysStatus) keysStatus->setText("ARROWS, ENTER, ESC: FIXED");
    showKeys();
    // Without a first row the selection falls back to the BACK button.
    selectControl(keyRows[0] ? &keyRows[0]->object() : buttonKeysBack);
}

void frontend::keysBack() {
    // The pending request from chooseKey is withdrawn before the screen goes, so the row stops
    // waiting along with it.
    if (inputSystem* input = engine().services.input) input->stopTakingKeys();
    waitingKey_.reset();
    buttonClick();
    writeOptions();
    keysScreen->setActive(false);
    optionsScreen->setActive(true);
    selectControl(buttonKeys);
}

void frontend::showKeys() {
    // An empty waitingKey_ equals no action, so with nothing pending each row shows its bound key;
    // while one waits, that row alone shows "?".
    for (std::size_t i = 0; i < boundActionCount; ++i)
        setLabel(keyRows[i], waitingKey_ == boundAction(i) ? "?" : keyLabel(keys_.keyOf(boundAction(i))));
}

void frontend::chooseKey(boundAction action) {
    inputSystem* input = engine().services.input;
    if (!input) return;
    buttonClick();
    // Set before showKeys, which reads it to draw the "?". Choosing another row while one waits
    // moves the mark to the new row.
    waitingKey_ = action;
    // The callback holds a ref instead of a bare this: the key may arrive after the front end is
    // gone, and get() then yields null.
    input->takeNextKey([self = ref<frontend>(this), action](keyCode k) {
        if (frontend* f = self.get()) f->keyTaken(action, k);
    });
    if (keysStatus)
        keysStatus->setText(std::string("PRESS A KEY FOR ") +
                            actionCaptions[static_cast<std::size_t>(action)]);
    showKeys();
}

// Ends the wait begun by chooseKey. Escape keeps the old key, a refused key changes nothing, and a
// key that belonged to another action is reported as a swap. The wait is cleared first so that
// showKeys draws the key again and not "?".
void frontend::keyTaken(boundAction action, keyCode key) {
    waitingKey_.reset();
    const std::string caption = actionCaptions[static_cast<std::size_t>(action)];
    std::string said;
    if (key == keyCode::escape) {
        said = caption + " KEPT " + keyLabel(keys_.keyOf(action));
    } else if (const auto outcome = keys_.assign(action, key); !outcome.accepted) {
        said = keyLabel(key) + " CANNOT BE USED";
    } else if (outcome.swappedWith) {
        said = "SWAPPED WITH " + std::string(actionCaptions[static_cast<std::size_t>(*outcome.swappedWith)]);
    } else {
        said = caption + " IS NOW " + keyLabel(key);
    }
    applyKeys();
    if (keysStatus) keysStatus->setText(said);
    showKeys();
}

void frontend::resetKeys() {
    buttonClick();
    if (inputSystem* input = engine().services.input) input->stopTakingKeys();
    waitingKey_.reset();
    keys_ = keyBindings::defaults();
    applyKeys();
    if (keysStatus) keysStatus->setText("KEYS RESET");
    showKeys();
}

// A tap or a pad button while a row waits for its key: the row keeps its key.
void frontend::stepKeyScreen() {
    // keyTaken clears waitingKey_ itself, so a row still waiting after the input system stopped
    // taking a key means the request ended without one.
    if (!waitingKey_) return;
    const inputSystem* input = engine().services.input;
    if (input && input->takingKey()) return;
    waitingKey_.reset();
    if (keysStatus) keysStatus->setText("NOT CHANGED");
    showKeys();
}

}  // namespace kw
