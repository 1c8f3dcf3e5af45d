// The name of one item as the player holds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

/// "*" when the item is bound, the base item's id, then its effects' ids, each after a ";": "*sword;keen;heavy".
class ItemKey {
public:
    /// Effects beyond these stay in the key but change nothing.
    static constexpr int MAX_EFFECTS = 4;

    ItemKey() = default;
    ItemKey(std::string text) : text_(std::move(text)) {}
    ItemKey(std::string_view text) : text_(text) {}
    ItemKey(const char* text) : text_(text) {}

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    bool isBound() const { return text_.starts_with('*'); }
    std::string baseId() const;
    /// In order, each only once.
    std::vector<std::string> effects() const;

    /// Without repeated effects.
    ItemKey normalised() const;
    ItemKey bound() const { return isBound() ? *this : ItemKey("*" + text_); }
    ItemKey unbound() const { return isBound() ? ItemKey(text_.substr(1)) : *this; }
    ItemKey withEffect(std::string_view effect) const;

    bool operator==(const ItemKey&) const = default;

private:
    std::string text_;
};

/// Some units of an item. As a toast, 0 or less tells of a loss.
struct ItemAmount {
    ItemKey id;
    int amount = 1;

    bool operator==(const ItemAmount&) const = default;
};

}  // namespace gm
