// The player's keys: what a new key does to the others, and which keys then drive the actions.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/input/inputSystem.h"
#include "platform/input/keyBindings.h"

using namespace kw;

TEST(keyBindings, aNewKeySwapsWithItsOwnerAndFixedKeysAreRefused) {
    struct assignment {
        boundAction action;
        keyCode key;
        bool accepted;
        std::optional<boundAction> swappedWith;
        keyCode actionKey, ownerKey;  // afterwards: the action's key, and the swapped action's
    };
    // A free key is simply taken. A key with an owner is swapped: left takes D from right, and
    // right gets left's old A. A refused assignment leaves the action on its default key, as up
    // stays on W when it asks for escape. The last column is read just for swaps.
    const std::vector<assignment> table = {
        {boundAction::left, keyCode::j, true, std::nullopt, keyCode::j, keyCode::j},
        {boundAction::left, keyCode::d, true, boundAction::right, keyCode::d, keyCode::a},
        {boundAction::hint, keyCode::space, true, boundAction::fire, keyCode::space, keyCode::h},
        {boundAction::pause, keyCode::p, true, std::nullopt, keyCode::p, keyCode::p},
        {boundAction::up, keyCode::escape, false, std::nullopt, keyCode::w, keyCode::w},
        {boundAction::fire, keyCode::enter, false, std::nullopt, keyCode::space, keyCode::space},
        {boundAction::down, keyCode::up, false, std::nullopt, keyCode::s, keyCode::s},
        {boundAction::down, keyCode::unknown, false, std::nullopt, keyCode::s, keyCode::s},
    };
    for (const assignment& a : table) {
        SCOPED_TRACE(keyCodeNames[std::size_t(a.key)]);
        // Starting from the defaults in each row keeps an earlier swap from changing what a later
        // row expects.
        keyBindings b = keyBindings::defaults();
        const auto outcome = b.assign(a.action, a.key);
        EXPECT_EQ(outcome.accepted, a.accepted);
        EXPECT_EQ(outcome.swappedWith, a.swappedWith);
        EXPECT_EQ(b.keyOf(a.action), a.actionKey);
        if (a.swappedWith) {
            EXPECT_EQ(b.keyOf(*a.swappedWith), a.ownerKey);
        }
        // Never two actions on one key.
        for (std::size_t i = 0; i < boundActionCount; ++i)
            EXPECT_EQ(b.actionOf(b.keyOf(boundAction(i))), boundAction(i));
    }
}

TEST(keyBindings, remappedKeysDriveTheActionsAndTheFixedKeysStay) {
    inputSystem in;
    keyBindings b = keyBindings::defaults();
    b.assign(boundAction::left, keyCode::j);
    b.assign(boundAction::pause, keyCode::k);
    b.assign(boundAction::hint, keyCode::digit1);
    in.setKeyBindings(b);
    struct press {
        keyCode key;
        const inputAction* action;
        float x;  // the move value's x, or the button's value
    };
    // The new keys J, K and digit 1 drive their actions, while A and H, the former keys of left
    // and hint, now read zero. The left arrow, escape and enter keep working beside them whatever
    // the player chose.
    const std::vector<press> table = {
        {keyCode::j, &in.move, -1},     {keyCode::a, &in.move, 0},  {keyCode::left, &in.move, -1},
        {keyCode::k, &in.pause, 1},     {keyCode::p, &in.pause, 0}, {keyCode::escape, &in.pause, 1},
        {keyCode::digit1, &in.hint, 1}, {keyCode::h, &in.hint, 0},  {keyCode::enter, &in.fire, 1},
        {keyCode::z, &in.fire, 1},
    };
    for (const press& p : table) {
        SCOPED_TRACE(keyCodeNames[std::size_t(p.key)]);
        in.keyDown(p.key);
        in.flush();
        EXPECT_EQ(p.action->readValue().x, p.x);
        // Without this release the next row would start with a key still held: A is expected to
        // read 0, but J would keep the move at -1.
        in.keyUp(p.key);
        in.flush();
    }
}

TEST(keyBindings, aKeyAskedForGoesToTheAskerAloneAndAPointerPressStopsTheAsking) {
    inputSystem in;
    std::vector<keyCode> taken;
    in.takeNextKey([&](keyCode k) { taken.push_back(k); });
    in.keyDown(keyCode::escape);
    in.flush();
    EXPECT_EQ(in.pause.readValue().x, 0) << "the key asked for reached the pause action";
    // A fresh press needs the key released first, although its earlier press went to the asker and
    // not to pause.
    in.keyUp(keyCode::escape);
    in.keyDown(keyCode::escape);
    in.flush();
    EXPECT_EQ(in.pause.readValue().x, 1) << "only the next key is taken";
    EXPECT_EQ(taken, std::vector<keyCode>{keyCode::escape});

    in.takeNextKey([&](keyCode k) { taken.push_back(k); });
    // The press is queued ahead of J, so the asking has ended by the time J is applied in the same
    // flush. J therefore does not reach the callback, and the list keeps its single escape.
    in.pointerDown(mousePointerId, {10, 10});
    in.keyDown(keyCode::j);
    in.flush();
    EXPECT_FALSE(in.takingKey());
    EXPECT_EQ(taken.size(), 1u);
}
