#pragma once
#include "platform/core/objectTemplate.h"
#include "platform/render/sprite.h"

namespace kw {

// The object templates that level construction and the level controller copy. Each piece
// template makes one object with a spriteRenderer and its piece script, the script's tileType and
// spriteRenderer set as an editor would; sprites the code chooses at run time are left empty.

objectTemplate wallTemplate();
objectTemplate ladderTemplate();
objectTemplate monsterTemplate(const objectTemplate& explosion);
objectTemplate rockTemplate(const objectTemplate& dust);
objectTemplate dirtTemplate(const objectTemplate& dirtParticles);
objectTemplate ghostTemplate(const objectTemplate& explosion);
// What the character template carries: frame lists per character, style and look, the air
// bubble's images, the four star sprites and the sparkle and burst particles of a star.
struct characterArt {
    spriteList kestaFramesAmiga, wennaFramesAmiga, kestaFramesC64, wennaFramesC64;
    spriteList kestaFramesAmigaGray, wennaFramesAmigaGray, kestaFramesC64Gray, wennaFramesC64Gray;
    spriteList bubblesAmiga, bubblesC64;
    spriteList starSprites;
    const sprite* sparkle = nullptr;
    const sprite* appear = nullptr;
};
objectTemplate kestaTemplate(const characterArt& art);  // both characters
objectTemplate backdropTemplate();
objectTemplate bgShadowTemplate(const spriteList& shadowsAmiga, const spriteList& shadowsC64);

// The small effects the pieces copy: a rock's landing dust, one fragment of a bursting enemy, one
// puff of dug dirt (its lists hold one run of images per theme).
objectTemplate rockDustTemplate(const spriteList& amiga, const spriteList& c64);
objectTemplate explosionTemplate(const spriteList& amiga, const spriteList& c64);
objectTemplate dirtDustTemplate(const spriteList& amiga, const spriteList& c64);

// A star's trail sparkle and the burst when a star arrives: particle emitters whose start colour
// the character sets; each removes itself when its particles are gone.
objectTemplate starSparkleTemplate(const sprite* particle);
objectTemplate starBurstTemplate(const sprite* particle);

// A burst of coloured confetti that removes itself when the last piece has fallen away. It fires
// up and to the right; rotated 90 degrees it fires up and to the left.
objectTemplate confettiCannonTemplate(const sprite* particle);
// The tap marker: a sprite with the looping "touchPulse" clip.
objectTemplate touchMarkerTemplate(const sprite* marker);
// One panel icon (a panelIcon) and one panel digit (a panelNumberScript), with the panel icon and
// digit lists of both styles.
objectTemplate panelButtonTemplate();
objectTemplate panelNumberTemplate();

// Drawing order of the play field, lowest first. Ladders and shadows set theirs in code (1, 2).
namespace playFieldOrder {
inline constexpr int backdrop = 0;
inline constexpr int wall = 3;
inline constexpr int dirt = 3;
inline constexpr int rock = 4;
inline constexpr int enemy = 4;
inline constexpr int character = 5;
inline constexpr int dust = 6;
inline constexpr int panel = 6;
inline constexpr int touchMarker = 7;
inline constexpr int star = 8;
inline constexpr int confetti = 10;
}  // namespace playFieldOrder

}  // namespace kw
