#include <stdexcept>
#include <string>

#include "levelplay/game.h"
#include "levelplay/gameServices.h"
#include "platform/audio/soundSource.h"

namespace kw {

void game::playFX(sfxNum fx) {
    const int index = static_cast<int>(fx);
    if (index < 0 || index >= sfxCount) throw std::logic_error("Unhandled fx: " + std::to_string(index));
    soundSource* source = fxSources[index];
    if (!source) return;  // a sound the layout leaves out is simply not played
    source->volume = staticVarsOf(engine()).getFXVolume();
    source->play();
}

}  // namespace kw
