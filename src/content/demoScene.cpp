/*
 * Builds a small scene that exercises sprites, input, sound and UI together. registerDemoScene
 * hands buildDemo to the world, and buildDemo creates a camera, five orbiting sprites, a walker, a
 * sound object and a canvas with one button. The walker and the button register input listeners in
 * their start methods; the walker's listeners mostly store state that its update applies each
 * frame. Both play their sound through playTone, which finds the sound object by the name
 * buildDemo gave it, so the two names must stay equal.
 */
#include "content/demoScene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/soundSource.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"
#include "platform/ui/uiSystem.h"

namespace kw {
namespace {

// Half a second of a soft 440 Hz tone, or the game's button sound once there is one.
std::shared_ptr<const soundAsset> testTone() {
    // A library sound is returned as it is; the samples below are computed only when there is no
    // "button" entry.
    if (sounds().has("button")) return sounds().get("button");
    std::vector<float> samples(mixer::sampleRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = float(i) / mixer::sampleRate;
        // Falls in a straight line from 1 to almost 0, so the tone does not stop with a click. At
        // the halfway sample the amplitude is 0.3 × 0.5 = 0.15.
        const float fade = 1.0f - float(i) / float(samples.size());
        samples[i] = 0.3f * fade * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * t);
    }
    return soundAsset::fromClip("demoTone", std::move(samples));
}

// Looks the object up on each call, so callers keep no pointer to it. Without the object or its
// soundSource nothing happens.
void playTone(world& w) {
    if (sceneObject* tone = w.find("testTone"))
        if (auto* source = tone->getComponent<soundSource>()) source->play();
}

// A 16 × 16 checker with a border, for when no art is built in yet.
const sprite& testSprite() {
    // Built on the first call and kept until the program ends, so the pointer demoSprite returns
    // stays valid.
    static const sprite s = [] {
        sprite t;
        t.name = "demoTest";
        t.width = t.height = 16;
        t.pixels.resize(256);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
                // Integer division groups the pixels into 4 × 4 squares: (5, 2) gives 1 + 0, odd,
                // so blue; (5, 6) gives 1 + 1, even, so orange.
                const bool check = ((x / 4) + (y / 4)) % 2 == 0;
                t.pixels[y * 16 + x] = edge ? rgba8{255, 255, 255, 255}
                                       : check ? rgba8{255, 136, 0, 255} : rgba8{0, 136, 255, 255};
            }
        return t;
    }();
    return s;
}

// The i-th sprite of the built-in art, else the test sprite.
const sprite* demoSprite(int i) {
    const spriteLibrary& lib = sprites();
    // The first list that is not empty supplies the sprite, and i wraps round its length: in a
    // list of 3, index 7 gives sprite 1.
    for (const auto& name : lib.listNames()) {
        const spriteList& list = lib.list(name);
        if (!list.empty()) return list[static_cast<std::size_t>(i) % list.size()];
    }
    return &testSprite();
}

// Circles around where it started.
class demoOrbit : public script {
public:
    demoOrbit(float radius, float speed, float phase) : radius_(radius), speed_(speed), phase_(phase) {}
    // Has to be read before the first update, which overwrites localPosition.
    void start() override { centre_ = object().localPosition; }
    void update() override {
        // Computed from the clock rather than added up frame by frame, so uneven frames cause no
        // drift.
        const float a = phase_ + speed_ * float(frameTime::gameClock());
        object().localPosition = centre_ + vec3{radius_ * std::cos(a), radius_ * std::sin(a), 0};
    }

private:
    float radius_, speed_, phase_;
    vec3 centre_{};
};

// Walks with the move action, jumps to pointer presses and flashes with a tone on fire.
class demoWalker : public script {
public:
    void start() override {
        inputSystem* in = engine().services.input;
        if (!in) return;
        // A direction stays in velocity_ until the action is cancelled, so holding it keeps the
        // walker moving without further events.
        in->move.onPerformed(*this, [this](const callbackContext& c) { velocity_ = c.readValue(); });
        in->move.onCancelled(*this, [this](const callbackContext&) { velocity_ = {}; });
        in->fire.onStarted(*this, [this](const callbackContext&) {
            flash_ = 0.3f;
            playTone(engine());
        });
        in->pointerPress.onStarted(*this, [this](const callbackContext&) {
            inputSystem* input = engine().services.input;
            // Without a main camera the press is ignored. Only x and y are taken from the
            // conversion; z is set to 0, the depth the walker started at.
            if (const camera* cam = mainCamera(engine()); cam && input) {
                const vec3 p = cam->screenToWorld(input->pointerPosition.readValue());
                object().setPosition({p.x, p.y, 0});
            }
        });
    }
    void update() override {
        object().localPosition = object().localPosition + vec3{velocity_.x, velocity_.y, 0} * (4.0f * frameTime::deltaTime());
        // Runs down from 0.3 and stops at 0. The tint is written again every frame, so it returns
        // to white by itself.
        flash_ = std::max(0.0f, flash_ - frameTime::deltaTime());
        if (auto* r = object().getComponent<spriteRenderer>()) r->tint = flash_ > 0 ? colour{1, 1, 0.3f, 1} : white;
    }

private:
    vec2 velocity_{};
    float flash_ = 0;
};

// Counts clicks on its button, from the pointer or from submit while selected.
class demoButtonScript : public script {
public:
    void start() override {
        if (auto* b = object().getComponent<button>()) b->onClick.addListener([this] { clicked(); });
        // Selected from the start, so submit works before the pointer has touched the button.
        if (uiSystem* ui = engine().services.ui) ui->setSelected(&object());
    }

private:
    void clicked() {
        ++clicks_;
        playTone(engine());
        // Searched for at click time, so it does not matter that buildDemo adds the label after
        // this script.
        if (auto* label = object().getComponentInChildren<textLabel>()) label->setText("CLICKS " + std::to_string(clicks_));
    }
    int clicks_ = 0;
};

void buildDemo(scene& s) {
    sceneObject& cam = s.createObject("mainCamera");
    auto& c = cam.addComponent<camera>();
    c.orthographicSize = 4.5f;
    c.backgroundColour = {0.07f, 0.07f, 0.2f, 1};
    cam.localPosition = {0, 0, -10};

    for (int i = 0; i < 5; ++i) {
        sceneObject& mover = s.createObject("mover" + std::to_string(i));
        mover.localPosition = {-6.0f + 3.0f * i, 1.5f, 0};
        mover.addComponent<spriteRenderer>(demoSprite(i), i);
        // Radius, speed and phase all grow with i, so the movers never run in step: mover 0 has
        // radius 1 and speed 1, mover 4 has 1.8 and 2.2.
        mover.addComponent<demoOrbit>(1.0f + 0.2f * i, 1.0f + 0.3f * i, i * std::numbers::pi_v<float> / 3);
    }

    sceneObject& walker = s.createObject("walker");
    walker.localPosition = {0, -2, 0};
    walker.addComponent<spriteRenderer>(demoSprite(7), 10);
    walker.addComponent<demoWalker>();

    sceneObject& tone = s.createObject("testTone");
    tone.addComponent<soundSource>().clip = testTone();

    sceneObject& ui = s.createObject("demoCanvas");
    ui.addComponent<canvas>();
    sceneObject& b = ui.createChild("demoButton");
    b.addComponent<uiRect>(vec2{0.5f, 1.0f}, vec2{0, -14}, vec2{80, 16});
    b.addComponent<image>(nullptr, colour{0.25f, 0.5f, 0.25f, 1});
    b.addComponent<button>();
    b.addComponent<demoButtonScript>();
    sceneObject& label = b.createChild("label");
    auto& rect = label.addComponent<uiRect>();
    rect.fillParent();
    auto& text = label.addComponent<textLabel>("PRESS ME");
    text.alignment = textAlignment::centre;
    text.vertical = verticalAlignment::middle;
}

}  // namespace

void registerDemoScene(world& w) { w.registerScene(demoSceneName, buildDemo); }

}  // namespace kw
