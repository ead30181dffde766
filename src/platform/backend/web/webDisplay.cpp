#include "platform/backend/web/webDisplay.h"

#include <emscripten.h>

#include "platform/render/displayOptions.h"

namespace kw {
namespace {

// The page (page.js) provides `kwPage`.
// clang-format off
EM_JS(int, pageCanFullscreen, (), { return kwPage.canFullscreen() ? 1 : 0; });
EM_JS(int, pageInFullscreen, (), { return kwPage.inFullscreen() ? 1 : 0; });
EM_JS(int, pageFullscreenPending, (), { return kwPage.fullscreenPending() ? 1 : 0; });
EM_JS(void, pageAskFullscreen, (int on), { kwPage.askFullscreen(Boolean(on)); });
EM_JS(void, pageFillScaling, (int on), { kwPage.setFillScaling(Boolean(on)); });
// clang-format on

}  // namespace

void webDisplay::sync() {
    options_.canFullscreen = pageCanFullscreen() != 0;
    if (options_.fillScaling != fillShown_) {
        fillShown_ = options_.fillScaling;
        pageFillScaling(fillShown_);
    }
    if (pageFullscreenPending()) return;  // the browser has not answered yet
    const bool shown = pageInFullscreen() != 0;
    if (options_.fullscreen != fullscreenAsked_) {
        fullscreenAsked_ = options_.fullscreen;
        if (fullscreenAsked_ != shown) pageAskFullscreen(fullscreenAsked_);
        return;
    }
    // Refused, or changed by the player outside the game.
    options_.fullscreen = fullscreenAsked_ = shown;
}

}  // namespace kw
