/*
 * Builds the JSON state of a run and writes it out as one line. dumpState opens the object and
 * lets the front end, level, dialog, display and editor writers add their fields in turn, then
 * adds the settings store; writeFinalDump sends the result to a file or standard output.
 */
#include "harness/stateDump.h"

#include <fstream>
#include <iostream>

#include "harness/editorDump.h"
#include "harness/frontendHarness.h"
#include "harness/jsonWriter.h"
#include "harness/levelDump.h"
#include "platform/core/world.h"
#include "platform/storage/settingsStore.h"

namespace kw {

namespace {

// The level-state fields a dump carries when no level controller is loaded.
void writeNeutralGameState(const world& w, jsonWriter& j) {
    j.field("gameState", "inactive");
    j.field("level", 0);
    j.field("levelStyle", "frontend");
    j.field("graphicStyle", "amiga");
    j.field("mapWidth", 0);
    j.field("levelStartTileX", 0);
    j.field("monsterCount", 0);
    j.field("levelComplete", false);
    j.field("rewinding", false);
    j.field("rewindAvailable", false);
    j.field("rewindIndex", 0);
    j.field("pauseState", "none");
    // Taken from the world, so it is a real value even without a level.
    j.field("timeScale", w.time().timeScale());
    j.key("players").beginArray().endArray();
    j.key("animating").beginArray().endArray();
    j.key("grid").beginArray().endArray();
}

}  // namespace

std::string dumpState(const world& w, long frame) {
    jsonWriter j;
    j.beginObject();
    j.field("frame", frame);
    writeFrontendState(w, j);
    // writeGameState writes nothing when it returns false, so the neutral fields cannot repeat a
    // key.
    if (!writeGameState(w, j)) writeNeutralGameState(w, j);
    writeDialogState(w, j);
    writeDisplayAndKeys(w, j);
    writeEditorState(w, j);
    j.key("store").beginObject();
    // Without a store, "store" stays an empty object.
    if (w.services.store)
        for (const auto& [k, v] : w.services.store->values()) j.field(k, v);
    j.endObject();
    j.endObject();
    return j.str();
}

std::string writeFinalDump(const world& w, long frame, const std::string& path) {
    std::ofstream file;
    // If opening fails, the stream's fail state makes the later output do nothing, and the final
    // test reports it.
    if (path != "-") file.open(path, std::ios::binary | std::ios::trunc);
    std::ostream& out = path == "-" ? std::cout : file;
    out << dumpState(w, frame) << '\n';
    // Flushed before the test, since a buffered write error may show only now.
    out.flush();
    return out ? std::string() : "cannot write dump " + path;
}

}  // namespace kw
