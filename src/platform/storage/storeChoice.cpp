/*
 * Decides which stored text a start-up loads, given the main, temp and backup files already read
 * and parsed. chooseStore tests the candidates in a fixed order and returns at the first match, so
 * each test relies on the failure of those above it. Whole or unchecked files come first, then
 * damaged ones that still hold values, then empty text. The result carries the text, its source
 * and, where the choice needs explaining, a message.
 */
#include "platform/storage/storeChoice.h"

namespace kw {

namespace {

bool holdsValues(const storeFile& f) { return f.state == storeFileState::read && !f.parsed.values.empty(); }

storeChoice use(const storeFile& f, const std::filesystem::path& path, std::string message = {}) {
    return {f.text, path.string(), std::move(message)};
}

// A damaged FILE may still hold levels won after the file that was chosen was written.
void addLevelsOnlyADamagedMainHolds(storeChoice& choice, const storeFile& main, const storeFile& chosen,
                                    const std::filesystem::path& mainPath) {
    // A trustworthy main adds nothing: a level cleared there but not in the newer save may have
    // been set back by the player, and merging would undo that choice.
    if (!holdsValues(main) || main.trustworthy()) return;
    storeValues values = chosen.parsed.values;
    const int added = addClearedLevels(main.parsed.values, values);
    if (added == 0) return;
    // Formatting again gives the merged values a check line that matches them; the source still
    // names the chosen file.
    choice.text = formatStoreText(values);
    choice.message += ", with the " + std::to_string(added) + " cleared level" + (added == 1 ? "" : "s") +
                      " only " + mainPath.string() + " holds";
}

std::string nothingUsable(const storeCandidates& found, const storePaths& paths) {
    const std::string backup = found.backup.exists() ? paths.backup.string() + " " + found.backup.fault()
                                                     : std::string("there is no backup");
    return "settings: " + paths.main.string() + " " + found.main.fault() + " and " + backup +
           "; starting with empty settings";
}

}  // namespace

storeChoice chooseStore(const storeCandidates& found, const storePaths& paths) {
    const storeFile& main = found.main;
    const storeFile& temp = found.temp;
    const storeFile& backup = found.backup;
    const std::string mainName = paths.main.string();

    // On equal times temp wins. A missing or damaged main loses to a trustworthy temp whatever the
    // times say.
    if (temp.trustworthy() && (!main.trustworthy() || modifiedNoEarlier(temp, main))) {
        storeChoice choice =
            use(temp, paths.temp,
                "settings: " + paths.temp.string() +
                    " holds a whole save that was cut short before it replaced " + mainName + "; using it");
        addLevelsOnlyADamagedMainHolds(choice, main, temp, paths.main);
        return choice;
    }
    if (main.trustworthy()) return use(main, paths.main);
    if (backup.trustworthy()) {
        storeChoice choice =
            use(backup, paths.backup,
                "settings: " + mainName + " " + main.fault() + "; using " + paths.backup.string());
        addLevelsOnlyADamagedMainHolds(choice, main, backup, paths.main);
        return choice;
    }
    // Nothing whole: the damaged file with values loses only its damaged lines.
    if (holdsValues(main)) return use(main, paths.main);
    // Here main holds no value at all, so even a damaged backup is better than empty settings.
    if (holdsValues(backup))
        return use(backup, paths.backup,
                   "settings: " + mainName + " " + main.fault() + "; using " + paths.backup.string());
    // A first start has neither file, which is no fault.
    if (!main.exists() && !backup.exists()) return {"", mainName, ""};
    return {"", mainName, nothingUsable(found, paths)};
}

}  // namespace kw
