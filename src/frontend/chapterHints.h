#pragma once

namespace kw {

// The chapter hint texts, with the colour spans the text label draws.
namespace chapterHints {

inline constexpr const char* completeAll =
    "YOU <color=#dd8877>MUST COMPLETE ALL LEVELS</color> IN THIS CHAPTER TO <color=#66aa44>UNLOCK</color> "
    "THE NEXT ONE.";
inline constexpr const char* eightyPercent =
    "<color=#dd8877>YOU MUST COMPLETE 80% OF THESE LEVELS</color> TO UNLOCK THE NEXT CHAPTER.";
// Shown once, on the first arrival in the third chapter.
inline constexpr const char* allUnlocked =
    "ALL OF THESE LEVELS ARE UNLOCKED AND READY TO PLAY.\n\n"
    "WE <color=#66aa44>RECOMMEND PLAYING THEM IN ORDER</color> BUT IT\u2019S TOTALLY UP TO YOU.\n\n"
    "<color=#dd8877>YOU MUST COMPLETE 80% OF THESE LEVELS</color> TO UNLOCK THE NEXT CHAPTER.";

}  // namespace chapterHints

// The hint for a chapter index: the first two chapters open level by level; later ones open whole,
// and `forced` marks the one-time arrival hint.
const char* chapterHintText(int chapter, bool forced);

}  // namespace kw
