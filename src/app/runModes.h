#pragma once
#include <string>
#include <vector>

#include "app/commandLine.h"

namespace kw {

// The whole program: parses the arguments (without the program name), runs the chosen mode and
// returns the exit status.
int runApp(const std::vector<std::string>& args);

// The modes, each with parsed options. They report their own problems on stderr.
int runHeadless(const commandLine& options);
int runWindowed(const commandLine& options);
int runTool(const commandLine& options);

}  // namespace kw
