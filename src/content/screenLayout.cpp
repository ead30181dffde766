/*
 * Small builders from which the front end's screens are put together. The rectangle helpers create
 * a named child with a uiRect and return it, and the others add a component to an object they are
 * given, so calls nest: captionButton puts addText on the child that fill returns.
 */
#include "content/screenLayout.h"

#include <utility>

#include "content/selectionLook.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteLibrary.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw::layout {

const sprite* art(const char* name) { return &sprites().get(name); }

sceneObject& place(sceneObject& parent, std::string name, vec2 anchor, vec2 offset, vec2 size, vec2 pivot) {
    sceneObject& o = parent.createChild(std::move(name));
    o.addComponent<uiRect>(anchor, offset, size, pivot);
    return o;
}

// The anchors are fractions of the parent. In a parent 100 wide, anchors 0 and 1 with a size of -8
// give a width of 92.
sceneObject& stretch(sceneObject& parent, std::string name, vec2 anchorMin, vec2 anchorMax, vec2 offset,
                     vec2 size, vec2 pivot) {
    sceneObject& o = parent.createChild(std::move(name));
    auto& r = o.addComponent<uiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.offset = offset;
    r.size = size;
    r.pivot = pivot;
    return o;
}

// With zero offset and zero size the child covers exactly its parent's rectangle.
sceneObject& fill(sceneObject& parent, std::string name) {
    return stretch(parent, std::move(name), {0, 0}, {1, 1}, {}, {});
}

textLabel& addText(sceneObject& o, std::string text, textAlignment align, colour tint) {
    auto& t = o.addComponent<textLabel>(std::move(text));
    t.alignment = align;
    t.vertical = verticalAlignment::middle;
    t.tint = tint;
    return t;
}

image& frameImage(sceneObject& o, const char* sprite, int border) {
    auto& im = o.addComponent<image>(art(sprite));
    im.border = {border, border, border, border};
    return im;
}

// The caption is a child, since the button's own object already carries the frame image.
button& captionButton(sceneObject& o, const char* caption) {
    button& press = framedButton(o);
    addText(fill(o, "text"), caption, textAlignment::centre);
    return press;
}

}  // namespace kw::layout
