#include "platform/storage/fileStoreBackend.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/storage/storeChoice.h"
#include "platform/storage/storeSaveSteps.h"
#include "platform/storage/storeText.h"

namespace kw {

namespace {

// The old FILE, when whole, becomes the backup; a damaged one is kept aside, so that it never
// takes the place of a good backup and is never lost either.
std::string keepReplacedStore(const storeFile& main, const storePaths& paths) {
    if (main.trustworthy()) return keepUnderName(paths.main, paths.backup, paths.link, main.text);
    if (!main.exists() || main.isEmpty()) return {};
    std::string problem = keepUnderName(paths.main, paths.damaged, paths.link, main.text);
    if (problem.empty())
        std::fprintf(stderr, "settings: %s %s; kept it as %s\n", paths.main.c_str(), main.fault().c_str(),
                     paths.damaged.c_str());
    return problem;
}

// A whole FILE.tmp left by a save that died before its last rename is the newest store. It takes
// FILE's place before this save writes FILE.tmp again, so that no step of this save can lose it.
std::string finishInterruptedSave(storeFile& main, const storePaths& paths) {
    storeFile temp = readStoreFile(paths.temp);
    if (!temp.trustworthy() || (main.trustworthy() && !modifiedNoEarlier(temp, main))) return {};
    if (std::string problem = keepReplacedStore(main, paths); !problem.empty()) return problem;
    if (std::string problem = renameOver(paths.temp, paths.main); !problem.empty()) return problem;
    main = std::move(temp);
    return {};
}

std::string refuseLostProgress(const storeFile& main, const std::string& text, bool permitted) {
    if (permitted || main.state != storeFileState::read) return {};
    const int before = clearedLevelCount(main.parsed.values);
    const int after = clearedLevelCount(parseStoreText(text).values);
    if (after >= before) return {};
    return "it holds " + std::to_string(before) + " cleared levels and this save only " +
           std::to_string(after);
}

mode_t newFileMode(const storeFile& main) {
    // The player's own permissions are kept, but we must be able to read and replace our store.
    return (main.exists() ? main.mode : 0644) | S_IRUSR | S_IWUSR;
}

}  // namespace

fileStoreBackend::fileStoreBackend(std::filesystem::path file)
    : paths_(resolveStorePath(file)), problems_(paths_.main.string()) {}

storedText fileStoreBackend::load() {
    const storeCandidates found{readStoreFile(paths_.main), readStoreFile(paths_.temp),
                                readStoreFile(paths_.backup)};
    storeChoice choice = chooseStore(found, paths_);
    if (!choice.message.empty()) std::fprintf(stderr, "%s\n", choice.message.c_str());
    return {std::move(choice.text), std::move(choice.source)};
}

bool fileStoreBackend::save(const std::string& text) {
    const bool saved = problems_.report(trySave(text));
    if (saved) progressLossPermitted_ = false;
    return saved;
}

std::string fileStoreBackend::trySave(const std::string& text) {
    const auto cannot = [&](const std::string& why) {
        return "settings: cannot save " + paths_.main.string() + ": " + why;
    };
    const std::filesystem::path folder = paths_.main.parent_path();
    if (std::string problem = makeFolder(folder); !problem.empty()) return cannot(problem);
    storeFile main = readStoreFile(paths_.main);
    if (main.state == storeFileState::folder) return cannot("it is a folder");
    if (std::string problem = finishInterruptedSave(main, paths_); !problem.empty()) return cannot(problem);
    if (std::string problem = refuseLostProgress(main, text, progressLossPermitted_); !problem.empty())
        return cannot(problem);

    if (std::string problem = removeIfThere(paths_.temp); !problem.empty()) return cannot(problem);
    if (std::string problem = writeNewFile(paths_.temp, text, newFileMode(main)); !problem.empty())
        return cannot(problem);
    std::string problem = keepReplacedStore(main, paths_);
    if (problem.empty()) problem = renameOver(paths_.temp, paths_.main);
    if (!problem.empty()) {
        removeIfThere(paths_.temp);
        return cannot(problem);
    }
    flushFolder(folder);
    return {};
}

}  // namespace kw
