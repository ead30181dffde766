#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/soundAsset.h"

namespace kw {

// Every sound of the game by name: the effects, rendered once, and the tunes, parsed only
// (the mixer plays them live), so building the library costs a few milliseconds.
class soundLibrary {
public:
    // (file name, text) pairs: "*.sfx" effect sets and "*.score" tunes named after their file.
    // Throws std::runtime_error on any fault in them or a name given twice.
    static soundLibrary fromSources(const std::vector<std::pair<std::string, std::string>>& files);

    std::shared_ptr<const soundAsset> get(std::string_view name) const;  // throws "unknown sound: NAME"
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;  // sorted

private:
    void add(std::shared_ptr<const soundAsset> asset, const std::string& file);

    std::map<std::string, std::shared_ptr<const soundAsset>, std::less<>> sounds_;
};

// Built once from every embedded src/content/audio/*.sfx and *.score file.
const soundLibrary& sounds();

}  // namespace kw
