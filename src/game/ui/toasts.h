// Short messages that slide in at the top, above every scene, clear of what one must press.
#pragma once

#include <deque>
#include <functional>

#include "base/lifetime.h"
#include "base/value.h"
#include "game/items/item_key.h"
#include "platform/display/geometry.h"

namespace gm {

class GameManager;
class Node;
class TuiObject;
struct Services;

struct ItemTip {
    ItemKey itemId;
    int amount = 1;  ///< 0 or less tells of a loss.
};

/// One shows at a time; the others wait their turn.
class Toasts {
public:
    Toasts(Services& services, GameManager& game) : services_(services), game_(game) {}

    /// The text of a language key, filled with the values.
    void showtip(std::string_view langKey, const List& values = {});
    void showtip(const ItemTip& tip);
    /// A text as it stands. It neither waits for the others nor holds them up.
    void showServerTip(const std::string& text);

private:
    /// A toast that waits its turn: it builds its layout only when it is shown.
    using Tip = std::function<std::shared_ptr<TuiObject>()>;

    void request(Tip tip);
    void showNext();
    bool isTipShown() const;
    std::shared_ptr<TuiObject> textLayout(const std::string& text);
    std::shared_ptr<TuiObject> itemLayout(const ItemTip& tip);
    /// How far the holder of a toast moves down, for the toast that lies there at rest.
    double restingY(const Box& toast) const;
    /// Puts the layout over every scene, lets it slide in and out, and removes it.
    std::shared_ptr<Node> slide(const std::shared_ptr<TuiObject>& layout, std::function<void()> onGone);

    Services& services_;
    GameManager& game_;
    std::weak_ptr<Node> shownTip_;  ///< The queued toast on screen; one removed from outside frees the queue.
    std::deque<Tip> tipsCache_;
    Lifetime lifetime_;
};

}  // namespace gm
