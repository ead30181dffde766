/*
 * Finds an unused numbered name for a new level and orders names for a list, walking both strings
 * together and taking digit runs as whole numbers.
 */
#include "editor/levelNames.h"

#include <algorithm>
#include <string_view>

namespace kw {

std::string freeLevelName(const std::vector<std::string>& taken) {
    // Ends at the latest at taken.size() + 1, as the taken names cannot cover more numbers than
    // that.
    for (std::size_t n = 1;; ++n) {
        std::string name = "LEVEL " + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    }
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits from `at` on, without leading zeros.
std::string_view numberAt(const std::string& s, std::size_t& at) {
    // Leaves `at` just past the run and keeps the last digit, so "000" gives "0".
    std::size_t from = at;
    while (at < s.size() && isDigit(s[at])) ++at;
    while (from + 1 < at && s[from] == '0') ++from;
    return std::string_view(s).substr(from, at - from);
}

}  // namespace

bool namesInOrder(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view x = numberAt(a, i), y = numberAt(b, j);
            // Without leading zeros the longer run is the larger number, so 9 sorts before 10 and
            // no run is too long to compare.
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i, ++j;
    }
    // At least one name is used up here; the one with less left comes first.
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;  // the same but for leading zeros: still one order
}

}  // namespace kw
