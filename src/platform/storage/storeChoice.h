#pragma once
#include <string>

#include "platform/storage/storeFile.h"

namespace kw {

// What a file store found on the device at start-up.
struct storeCandidates {
    storeFile main, temp, backup;
};

// The text a start-up loads and why.
struct storeChoice {
    std::string text;
    std::string source;   // the file it came from
    std::string message;  // one line for stderr when the choice needs explaining; else empty
};

// The newest whole store: FILE.tmp when it is whole and newer than FILE or FILE is not whole
// (a save died before its last rename), else FILE when it is whole, else FILE.bak when it is
// whole; failing all three, the damaged one with the most left in it. Cleared levels that only
// a damaged FILE still holds are added to what is chosen, since a player never loses one by
// playing.
storeChoice chooseStore(const storeCandidates& found, const storePaths& paths);

}  // namespace kw
