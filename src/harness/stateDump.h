#pragma once
#include <string>

namespace kw {

class world;

// One JSON object (no line end) describing the run for `--dump`: the harness's contract fields.
std::string dumpState(const world& w, long frame);

// One dump line into a file ("-": standard output). Empty on success, else the problem.
std::string writeFinalDump(const world& w, long frame, const std::string& path);

}  // namespace kw
