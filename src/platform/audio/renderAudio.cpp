/*
 * Renders a named sound offline and writes it to a file. renderAudioCommand() checks the
 * arguments, looks the name up and passes the asset through renderSound(), which drives a mixer of
 * its own until the buffer is full. Standard exceptions on the way end as a message and the return
 * value 2.
 */
#include "platform/audio/renderAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/audio/mixer.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/wavFile.h"

namespace kw {

std::vector<float> renderSound(const std::shared_ptr<const soundAsset>& asset) {
    constexpr int block = 1024;
    mixer m;
    m.play(asset, 1.0f, asset->loops());
    std::vector<float> out(static_cast<std::size_t>(std::lround(asset->lengthSeconds() * mixer::sampleRate)));
    // The last block is shorter when the length is not a multiple of 1024: 2500 samples go as
    // 1024, 1024 and 452.
    for (std::size_t at = 0; at < out.size(); at += block)
        m.render(out.data() + at, static_cast<int>(std::min<std::size_t>(block, out.size() - at)));
    return out;
}

int renderAudioCommand(const std::vector<std::string>& args) {
    const std::size_t first = !args.empty() && args[0] == "--render-audio" ? 1 : 0;
    const std::size_t count = args.size() - first;
    try {
        if (count == 1 && args[first] == "list") {
            for (const std::string& name : sounds().names()) std::printf("%s\n", name.c_str());
            return 0;
        }
        if (count != 2) {
            std::fprintf(stderr,
                         "--render-audio needs a sound and a file: --render-audio NAME OUT.wav (or list)\n");
            return 2;
        }
        // Checked before get() so that a wrong name gets its own message.
        if (!sounds().has(args[first])) {
            std::fprintf(stderr, "--render-audio: unknown sound: %s\n", args[first].c_str());
            return 2;
        }
        writeWav(args[first + 1], renderSound(sounds().get(args[first])), mixer::sampleRate);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "--render-audio: %s\n", e.what());
        return 2;
    }
}

}  // namespace kw
