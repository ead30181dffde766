#include "app/stateDump.h"

#include "app/jsonWriter.h"
#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/uiSystem.h"

namespace kw {

// The game-specific fields (screen, level state, players, grid) keep neutral values until the
// front end and the level controller exist; their shape is already the final one.
std::string dumpState(const world& w, long frame) {
    jsonWriter j;
    j.beginObject();
    j.field("frame", frame);
    j.field("screen", "none");
    const sceneObject* selected = w.services.ui ? w.services.ui->selected() : nullptr;
    j.field("selected", selected ? std::string_view(selected->name) : std::string_view());
    j.field("gameState", "none");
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
    j.field("timeScale", frameTime::timeScale());
    j.key("players").beginArray().endArray();
    j.key("animating").beginArray().endArray();
    j.key("grid").beginArray().endArray();
    j.key("store").beginObject();
    if (w.services.store)
        for (const auto& [k, v] : w.services.store->values()) j.field(k, v);
    j.endObject();
    j.endObject();
    return j.str();
}

}  // namespace kw
