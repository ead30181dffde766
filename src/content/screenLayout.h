#pragma once
#include <string>

#include "platform/core/colour.h"
#include "platform/core/vec.h"
#include "platform/render/pixelFont.h"

namespace kw {

class button;
class image;
class sceneObject;
class textLabel;
struct sprite;

// Layout helpers for the front end's screens, in framebuffer pixels (y down).
namespace layout {

const sprite* art(const char* name);  // throws naming a missing sprite

// A fixed-size rectangle whose pivot sits `offset` from the anchor point of the parent.
sceneObject& place(sceneObject& parent, std::string name, vec2 anchor, vec2 offset, vec2 size,
                   vec2 pivot = {0.5f, 0.5f});
// Stretched between two anchors; `size` is added to the stretched extent.
sceneObject& stretch(sceneObject& parent, std::string name, vec2 anchorMin, vec2 anchorMax, vec2 offset,
                     vec2 size, vec2 pivot = {0.5f, 0.5f});
sceneObject& fill(sceneObject& parent, std::string name);

textLabel& addText(sceneObject& o, std::string text, textAlignment align, colour tint = white);
image& frameImage(sceneObject& o, const char* sprite, int border);
// A framed button filling `o` with its caption in a child "text".
button& captionButton(sceneObject& o, const char* caption);

}  // namespace layout
}  // namespace kw
