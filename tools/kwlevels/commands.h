#pragma once
// The sub-commands of kwlevels; each takes the arguments after its name and returns the exit status.

#include <string>
#include <vector>

namespace kw::levels {

using argList = std::vector<std::string>;

int runConvert(const argList& args);
int runSolve(const argList& args);
int runStats(const argList& args);
int runGenerate(const argList& args);
int runTrim(const argList& args);
int runVerify(const argList& args);
int runPar(const argList& args);
int runCode(const argList& args);
int runDecode(const argList& args);

}  // namespace kw::levels
