#pragma once
// The compiled-in par table: its source text, written from the solver's shortest solutions.

#include <filesystem>
#include <string>
#include <vector>

namespace kw::levels {

// The shortest solution of every shipped level in dir, index 1 to 100 (index 0 unused); throws
// naming the first level that cannot be read or solved.
std::vector<std::string> solveShippedLevels(const std::filesystem::path& dir, int jobs);

std::string parTableSource(const std::vector<std::string>& solutions);

// src/model/parTable.cpp of the source tree this tool was built from.
std::filesystem::path defaultParTablePath();

}  // namespace kw::levels
