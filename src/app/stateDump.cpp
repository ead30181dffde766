#include "app/stateDump.h"

#include "app/jsonWriter.h"
#include "frontend/frontendHarness.h"
#include "levelplay/harnessHooks.h"
#include "platform/core/world.h"
#include "platform/storage/settingsStore.h"

namespace kw {

namespace {

// The level-state fields a dump carries when no level controller is loaded.
void writeNeutralGameState(const world& w, std::string& out) {
    jsonWriter j;
    j.beginObject();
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
    j.field("timeScale", w.time().timeScale());
    j.key("players").beginArray().endArray();
    j.key("animating").beginArray().endArray();
    j.key("grid").beginArray().endArray();
    j.endObject();
    // Inner fields only, each followed by a comma, as the level controller writes them.
    out += j.str().substr(1, j.str().size() - 2);
    out += ',';
}

// Fields up to a trailing comma: the opening brace and its closing one are the caller's.
std::string innerFields(jsonWriter& j) {
    const std::string& s = j.str();
    return s.size() > 2 ? s.substr(1, s.size() - 2) + "," : std::string();
}

}  // namespace

std::string dumpState(const world& w, long frame) {
    jsonWriter head;
    head.beginObject();
    head.field("frame", frame);
    head.endObject();

    std::string out = "{";
    out += innerFields(head);
    writeFrontendState(w, out);
    const std::size_t before = out.size();
    writeGameState(w, out);
    if (out.size() == before) writeNeutralGameState(w, out);
    writeDialogState(w, out);

    jsonWriter store;
    store.beginObject();
    store.key("store").beginObject();
    if (w.services.store)
        for (const auto& [k, v] : w.services.store->values()) store.field(k, v);
    store.endObject();
    store.endObject();
    out += store.str().substr(1);
    return out;
}

}  // namespace kw
