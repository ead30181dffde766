#include "editor/levelNames.h"

#include <algorithm>

namespace kw {

std::string freeLevelName(const std::vector<std::string>& taken) {
    for (std::size_t n = 1;; ++n) {
        std::string name = "LEVEL " + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    }
}

}  // namespace kw
