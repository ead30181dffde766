/*
 * Passes the tool arguments on unchanged, to the sprite export or, for any other mode, to the
 * audio renderer.
 */
#include "app/runModes.h"
#include "platform/audio/renderAudio.h"
#include "platform/render/spriteExport.h"

namespace kw {

int runTool(const commandLine& options) {
    if (options.mode == runMode::exportSprites) return exportSpritesCommand(options.toolArgs);
    return renderAudioCommand(options.toolArgs);
}

}  // namespace kw
