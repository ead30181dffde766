#pragma once
#include <string>

namespace kw {

// Tells stderr about failing saves without repeating itself: a problem once, then again only
// when it changes, and one line when saving works again.
class saveProblemLog {
public:
    explicit saveProblemLog(std::string storeName) : storeName_(std::move(storeName)) {}

    // problem: the whole line to print, or empty for a save that worked. True when it worked.
    bool report(const std::string& problem);

private:
    std::string storeName_;
    std::string last_;
};

}  // namespace kw
