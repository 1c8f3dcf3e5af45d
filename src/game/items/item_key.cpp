/*
 * Reads and rebuilds the text of item keys. The text stays the only state: each call splits it
 * afresh, and changes come back as new keys.
 */
#include "game/items/item_key.h"

#include <algorithm>

namespace gm {
namespace {

constexpr char EFFECT_SEPARATOR = ';';

/// The parts between the separators; the first is the base, with its "*" if any.
std::vector<std::string_view> parts(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(EFFECT_SEPARATOR, start);
        // The last piece runs to the end of the text. A trailing separator yields an empty piece:
        // "sword;" gives "sword" and "".
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

std::string ItemKey::baseId() const {
    std::string_view text = text_;
    if (text.starts_with('*')) text.remove_prefix(1);
    return std::string(text.substr(0, text.find(EFFECT_SEPARATOR)));
}

std::vector<std::string> ItemKey::effects() const {
    const std::vector<std::string_view> pieces = parts(text_);
    std::vector<std::string> found;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // The first occurrence keeps its place, so "sword;keen;heavy;keen" gives "keen" and
        // "heavy".
        if (std::ranges::find(found, pieces[i]) == found.end()) found.emplace_back(pieces[i]);
    }
    return found;
}

ItemKey ItemKey::normalised() const {
    const std::vector<std::string_view> pieces = parts(text_);
    std::string text(pieces.front());
    // The first piece still carries its "*", so a bound key stays bound.
    for (const std::string& effect : effects()) text += EFFECT_SEPARATOR + effect;
    return ItemKey(std::move(text));
}

ItemKey ItemKey::withEffect(std::string_view effect) const {
    return ItemKey(text_ + EFFECT_SEPARATOR + std::string(effect));
}

}  // namespace gm
