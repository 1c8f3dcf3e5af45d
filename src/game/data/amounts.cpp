/*
 * Looks names up by a linear scan from the front, so reading, overwriting and erasing act on the
 * first entry of a repeated name.
 */
#include "game/data/amounts.h"

#include <algorithm>

namespace gm {

std::optional<double> Amounts::find(std::string_view name) const {
    const auto entry = std::ranges::find(entries_, name, &Entry::name);
    if (entry == entries_.end()) return {};
    return entry->amount;
}

void Amounts::set(std::string_view name, double amount) {
    const auto entry = std::ranges::find(entries_, name, &Entry::name);
    if (entry == entries_.end()) {
        entries_.push_back({std::string(name), amount});
    } else {
        entry->amount = amount;
    }
}

// After an erase, a further entry that append kept under the same name becomes the one find sees.
void Amounts::erase(std::string_view name) {
    const auto entry = std::ranges::find(entries_, name, &Entry::name);
    if (entry != entries_.end()) entries_.erase(entry);
}

}  // namespace gm
