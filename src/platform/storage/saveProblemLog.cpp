/*
 * Compares each outcome with the last one and prints on a change; last_ starts empty, so a first
 * success prints nothing.
 */
#include "platform/storage/saveProblemLog.h"

#include <cstdio>

namespace kw {

bool saveProblemLog::report(const std::string& problem) {
    if (problem != last_) {
        if (problem.empty())
            std::fprintf(stderr, "settings: saved %s again\n", storeName_.c_str());
        else
            std::fprintf(stderr, "%s\n", problem.c_str());
        last_ = problem;
    }
    return problem.empty();
}

}  // namespace kw
