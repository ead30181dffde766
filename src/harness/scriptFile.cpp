/*
 * Reads a whole script from a file or standard input and hands the text to parseHarnessScript,
 * with a source name for its messages.
 */
#include "harness/scriptFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace kw {
namespace {

bool readText(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return !std::cin.bad();
    }
    // With an error code passed in, a missing path gives false here instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;  // a folder reads as an exception
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    // An empty file is no failure: text is then empty.
    return !in.bad();
}

}  // namespace

std::vector<scriptCommand> readHarnessScript(const std::string& path) {
    std::string text;
    if (!readText(path, text)) throw scriptError("cannot read script " + path);
    return parseHarnessScript(text, path == "-" ? "stdin" : path);
}

}  // namespace kw
