#pragma once

namespace kw {

// Whether the program may end itself: a desktop window closes on request, a browser page
// belongs to its tab and stays.
#ifdef __EMSCRIPTEN__
inline constexpr bool programCanQuit = false;
#else
inline constexpr bool programCanQuit = true;
#endif

}  // namespace kw
