#include "content/menuLook.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "levelplay/game.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteLibrary.h"
#include "platform/ui/image.h"
#include "platform/ui/rawImage.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

constexpr std::string_view twinSuffix = "C64";

int widest(const std::vector<textLine>& lines) {
    int w = 0;
    for (const textLine& l : lines) w = std::max(w, l.width);
    return w;
}

// The 8-bit font is half as wide again as the 16-bit one: a text takes it where it fits as well,
// in no more lines and none wider than its rectangle, and keeps the 16-bit font elsewhere.
fontStyle fontInLook(const textLabel& t, bool eightBit) {
    if (!eightBit) return fontStyle::amiga;
    const int width = static_cast<int>(screenRectOf(t.object()).width);
    const auto& wide = t.linesFor(gameFont(fontStyle::c64), width);
    const std::size_t wideLines = wide.size();
    if (widest(wide) > width) return fontStyle::amiga;
    if (wideLines <= 1) return fontStyle::c64;
    return wideLines <= t.linesFor(gameFont(fontStyle::amiga), width).size() ? fontStyle::c64
                                                                             : fontStyle::amiga;
}

}  // namespace

// Hidden screens too, so that none shows the other look for a frame when it opens.
void followLook(sceneObject& o, bool eightBit) {
    for (const auto& c : o.components()) {
        if (auto* i = dynamic_cast<image*>(c.get()))
            i->source = spriteInLook(i->source, eightBit);
        else if (auto* r = dynamic_cast<rawImage*>(c.get()))
            r->texture = spriteInLook(r->texture, eightBit);
        else if (auto* t = dynamic_cast<textLabel*>(c.get()))
            t->font = fontInLook(*t, eightBit);
    }
    for (const auto& child : o.children()) followLook(*child, eightBit);
}

const sprite* spriteInLook(const sprite* s, bool eightBit) {
    if (!s) return s;
    const std::string_view name = s->name;
    const bool isTwin = name.ends_with(twinSuffix);
    if (eightBit && !isTwin) {
        const std::string twin = std::string(name) + std::string(twinSuffix);
        return sprites().has(twin) ? &sprites().get(twin) : s;
    }
    if (!eightBit && isTwin) {
        const std::string_view plain = name.substr(0, name.size() - twinSuffix.size());
        return sprites().has(plain) ? &sprites().get(plain) : s;
    }
    return s;
}

void menuLook::update() {
    if (pGame) followLook(object(), !pGame->isAmiga());
}

}  // namespace kw
