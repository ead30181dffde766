#pragma once
#include <string>
#include <vector>

namespace kw {

// The name a new level is saved under, which a pad or a phone needs no typing for: the first
// "LEVEL N" (N from 1) that is not taken.
std::string freeLevelName(const std::vector<std::string>& taken);

// The order a list shows names in: runs of digits compare as numbers, so LEVEL 9 comes before
// LEVEL 10; otherwise as the characters compare. Names that differ only in leading zeros keep the
// characters' order, so the order is total.
bool namesInOrder(const std::string& a, const std::string& b);

}  // namespace kw
