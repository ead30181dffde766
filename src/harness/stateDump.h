#pragma once
#include <string>

namespace kw {

class world;

// One JSON object (no line end) describing the run for `--dump`: the harness's contract fields.
std::string dumpState(const world& w, long frame);

}  // namespace kw
