#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/soundAsset.h"

namespace kw {

// One sound through a mixer at volume 1 for its lengthSeconds(): a clip or an ending tune
// whole, a looping tune for one pass.
std::vector<float> renderSound(const std::shared_ptr<const soundAsset>& asset);

// `--render-audio NAME OUT.wav` writes the sound as 16-bit mono WAV at 48 kHz;
// `--render-audio list` prints the sound names, one a line. args may start with the option
// itself. Returns 0, or 2 with a one-line message on stderr for bad arguments, an unknown
// name or a file that cannot be written.
int renderAudioCommand(const std::vector<std::string>& args);

}  // namespace kw
