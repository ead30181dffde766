#pragma once
#include <string>
#include <vector>

#include "harness/harnessScript.h"

namespace kw {

// `--script FILE|-`: reads and parses a script from a file or standard input. Throws
// scriptError naming the file that cannot be read or the line that is wrong.
std::vector<scriptCommand> readHarnessScript(const std::string& path);

}  // namespace kw
