/*
 * Hands the arguments, without the program name, to runApp.
 */
#include <string>
#include <vector>

#include "app/runModes.h"

int main(int argc, char** argv) { return kw::runApp(std::vector<std::string>(argv + 1, argv + argc)); }
