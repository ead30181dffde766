/*
 * Gathers sounds into one map by name: each source text is parsed according to its file ending,
 * turned into sound assets and added. The shared library is filled from the embedded files through
 * fromSources, so it obeys the same checks as one built from given pairs.
 */
#include "platform/audio/soundLibrary.h"

#include <filesystem>
#include <stdexcept>

#include "platform/audio/sfxSynth.h"
#include "platform/storage/embeddedFiles.h"

namespace kw {

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

void soundLibrary::add(std::shared_ptr<const soundAsset> asset, const std::string& file) {
    const std::string name = asset->name();
    // emplace keeps the first entry when the name is taken, and the asset may be moved from by
    // then, hence the copied name for the message.
    if (!sounds_.emplace(name, std::move(asset)).second)
        throw std::runtime_error(file + ": sound '" + name + "' is defined twice");
}

soundLibrary soundLibrary::fromSources(const std::vector<std::pair<std::string, std::string>>& files) {
    soundLibrary lib;
    for (const auto& [file, text] : files) {
        if (endsWith(file, ".sfx")) {
            for (const sfxEffect& e : parseEffects(text, file))
                lib.add(soundAsset::fromClip(e.name, renderEffect(e, audioSampleRate)), file);
        } else if (endsWith(file, ".score")) {
            // The stem drops folders and ending, so music/theme.score becomes "theme" and clashes
            // with any other sound of that name.
            const std::string name = std::filesystem::path(file).stem().string();
            lib.add(soundAsset::fromScore(parseScore(text, file, name)), file);
        } else {
            throw std::runtime_error(file + ": not a sound source (.sfx or .score)");
        }
    }
    return lib;
}

std::shared_ptr<const soundAsset> soundLibrary::get(std::string_view name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) throw std::runtime_error("unknown sound: " + std::string(name));
    return it->second;
}

bool soundLibrary::has(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

std::vector<std::string> soundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& entry : sounds_) out.push_back(entry.first);
    return out;
}

const soundLibrary& sounds() {
    // Filled on the first call; if a source throws, the next call tries again.
    static const soundLibrary library = [] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const embeddedFile* f = embeddedFileTable(); f->path; ++f) {
            const std::string_view path = f->path;
            // Searching backwards from position 0 can match only there, which makes this a prefix
            // test.
            if (path.rfind("src/content/audio/", 0) == 0 &&
                (endsWith(path, ".sfx") || endsWith(path, ".score")))
                files.emplace_back(std::string(path),
                                   std::string(reinterpret_cast<const char*>(f->data), f->size));
        }
        return soundLibrary::fromSources(files);
    }();
    return library;
}

}  // namespace kw
