#pragma once
#include <string>
#include <vector>

namespace kw {

// The name a new level is saved under, which a pad or a phone needs no typing for: the first
// "LEVEL N" (N from 1) that is not taken.
std::string freeLevelName(const std::vector<std::string>& taken);

}  // namespace kw
