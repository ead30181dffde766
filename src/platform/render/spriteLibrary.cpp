/*
 * Builds the sprite store from parsed source text, adds the grey variants and answers lookups by
 * name. Parsed sprites go in first, then the authored lists, which point at those sprites, and
 * last the derived grey lists with whatever grey sprites they still lack. Lists hold plain
 * pointers into the sprite map, which works because std::map never moves its elements on
 * insertion. The global instance is built on first use from the embedded files.
 */
#include "platform/render/spriteLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/render/spriteSource.h"
#include "platform/storage/embeddedFiles.h"

namespace kw {

namespace {

// Sprites are marked by the first suffix and stored lists by the second.
const std::string greySuffix = "@gray";
const std::string greyListSuffix = "Gray";

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Rec. 601 luma scaled by 1000, in integers so that rounding is exact and cheap.
int luminance1000(rgba8 c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

// Copies size and pivot along with the pixels, so a grey sprite lands exactly where its coloured
// one does.
sprite greySprite(const sprite& s, bool eightBit) {
    sprite g = s;
    g.name = s.name + greySuffix;
    for (rgba8& p : g.pixels) p = greyPixel(p, eightBit);
    return g;
}

}  // namespace

rgba8 greyPixel(rgba8 c, bool eightBit) {
    const int y = luminance1000(c);
    if (!eightBit) {
        // 17000 is one 4-bit step (17) in luma scaled by 1000, and adding half of it rounds to
        // nearest. Pure red: 76245 + 8500 = 84745, / 17000 = 4, * 17 = 68.
        auto v = static_cast<std::uint8_t>((y + 8500) / 17000 * 17);
        return {v, v, v, c.a};
    }
    // The 8-bit palette's greys; its light brown stands in for the missing light grey.
    static const rgba8 greys[] = {{0x00, 0x00, 0x00, 255},
                                  {0x22, 0x33, 0x44, 255},
                                  {0x88, 0x88, 0x88, 255},
                                  {0xCC, 0xBB, 0xAA, 255},
                                  {0xFF, 0xFF, 0xFF, 255}};
    static const int greyLuma[] = {luminance1000(greys[0]), luminance1000(greys[1]), luminance1000(greys[2]),
                                   luminance1000(greys[3]), luminance1000(greys[4])};
    int best = 0;
    // Strict comparison keeps the darker grey on a tie. Pure red (76245) is 28390 from the second
    // grey and 59755 from the third, so it becomes 0x22, 0x33, 0x44.
    for (int i = 1; i < 5; ++i)
        if (std::abs(greyLuma[i] - y) < std::abs(greyLuma[best] - y)) best = i;
    return {greys[best].r, greys[best].g, greys[best].b, c.a};
}

spriteLibrary spriteLibrary::fromSources(const std::vector<std::pair<std::string, std::string>>& files) {
    spriteSources sources = parseSpriteSources(files);
    spriteLibrary lib;
    // The stored sprite has no wide flag, so the names are remembered here to choose the right
    // grey conversion later.
    std::set<std::string, std::less<>> wide;
    for (sourceSprite& s : sources.sprites) {
        if (s.wide) wide.insert(s.image.name);
        std::string name = s.image.name;
        lib.sprites_.emplace(std::move(name), std::move(s.image));
    }

    // Explicit lists first, so that an authored grey list is not overwritten by a derived one.
    for (const sourceList& l : sources.lists) {
        // An authored list may be spelled either way: run@gray is stored as runGray. The parser
        // sees two different names there, so the clash is caught below.
        std::string name = endsWith(l.name, greySuffix)
                               ? l.name.substr(0, l.name.size() - greySuffix.size()) + greyListSuffix
                               : l.name;
        if (lib.lists_.count(name))
            throw std::runtime_error(l.file + ":" + std::to_string(l.line) + ": duplicate list '" + name +
                                     "'");
        spriteList& entries = lib.lists_[name];
        // The parser has already rejected entries that name no sprite, so the lookup finds one.
        for (const sourceListEntry& e : l.entries) entries.push_back(&lib.sprites_.find(e.name)->second);
    }

    // Names are gathered first because the loop below inserts into the map being walked.
    std::vector<std::string> colourLists;
    for (const auto& [name, entries] : lib.lists_)
        if (!endsWith(name, greyListSuffix)) colourLists.push_back(name);
    for (const std::string& name : colourLists) {
        const std::string greyName = name + greyListSuffix;
        if (lib.lists_.count(greyName)) continue;
        spriteList grey;
        for (const sprite* s : lib.lists_.find(name)->second) {
            // Finds an authored grey sprite or one made for an earlier list, so a sprite shared by
            // several lists is converted once.
            auto it = lib.sprites_.find(s->name + greySuffix);
            if (it == lib.sprites_.end())
                it =
                    lib.sprites_.emplace(s->name + greySuffix, greySprite(*s, wide.count(s->name) > 0)).first;
            grey.push_back(&it->second);
        }
        lib.lists_.emplace(greyName, std::move(grey));
    }
    return lib;
}

const sprite& spriteLibrary::get(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) throw std::runtime_error("unknown sprite: " + std::string(name));
    return it->second;
}

const spriteList& spriteLibrary::list(std::string_view name) const {
    auto it = lists_.find(name);
    if (it == lists_.end()) throw std::runtime_error("unknown sprite list: " + std::string(name));
    return it->second;
}

bool spriteLibrary::has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

bool spriteLibrary::hasList(std::string_view name) const { return lists_.find(name) != lists_.end(); }

std::vector<std::string> spriteLibrary::listNames() const {
    std::vector<std::string> out;
    for (const auto& entry : lists_) out.push_back(entry.first);
    return out;
}

const spriteLibrary& sprites() {
    static const spriteLibrary library = [] {
        std::vector<std::pair<std::string, std::string>> files;
        // The table ends at the entry whose path is null.
        for (const embeddedFile* f = embeddedFileTable(); f->path; ++f) {
            std::string_view path(f->path);
            if (path.starts_with("src/content/art/") && endsWith(path, ".sprites"))
                files.emplace_back(std::string(path),
                                   std::string(reinterpret_cast<const char*>(f->data), f->size));
        }
        // Sorting by path makes the parse order, and so which duplicate is reported as the first,
        // independent of the table's order.
        std::sort(files.begin(), files.end());
        return spriteLibrary::fromSources(files);
    }();
    return library;
}

}  // namespace kw
