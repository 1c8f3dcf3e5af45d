// The turn-order bar.
#include "battle/field/battle_field.h"
#include "battle/scene/battle_hud.h"
#include "battle/unit/obj_role.h"
#include "common/mgr_res.h"
#include "game/app.h"
#include "platform/display/display.h"

namespace gm {
namespace {

constexpr const char* DESTROYED_MARK = "images/icon_destroyed.png";
constexpr double SIDE_GAP = 4;
constexpr double WAITING_ALPHA = 0.75;
constexpr double ACTING_SCALE = 1.25;

}  // namespace

void TurnOrderBar::refresh(const BattleField& field) {
    // Portraits are built on the first refresh after a clear(). A unit that joins later has none,
    // and find() skips it, until the bar is cleared again.
    if (!isBuilt_) build(field);
    const std::vector<UnitPtr>& order = field.actionList;
    const int count = static_cast<int>(order.size());
    if (count == 0) return;
    // Past the last turn of a round the last unit stays the acting one.
    const int current = std::clamp(field.currentIdx, 1, count);
    // Positions count from 1. With four units and currentIdx 5, current is 4: nobody waits on the
    // right and three stand on the left. The unit two places ahead stands at 2 * SPACING + 4.
    for (int position = current + 1; position <= count; ++position) {
        if (Portrait* portrait = find(order[position - 1])) {
            place(*portrait, (position - current) * SPACING + SIDE_GAP, 1, false, WAITING_ALPHA, true);
        }
    }
    // Those that have had their turn mirror this on the left, in grey.
    for (int position = current - 1; position >= 1; --position) {
        if (Portrait* portrait = find(order[position - 1])) {
            place(*portrait, -(current - position) * SPACING - SIDE_GAP, 1, true, WAITING_ALPHA, true);
        }
    }
    // The acting unit stands at the centre, larger and opaque, and without the destroyed mark even
    // if it has fallen.
    if (Portrait* acting = find(order[current - 1])) place(*acting, 0, ACTING_SCALE, false, 1, false);
}

void TurnOrderBar::build(const BattleField& field) {
    for (const UnitPtr& unit : field.roles) {
        Portrait portrait{
            .unit = unit, .sprite = unit->newPortrait(), .destroyed = app_.mgr_res.newImage(DESTROYED_MARK)};
        // The mark is optional. As a child of the portrait it moves and scales with it.
        if (portrait.destroyed) {
            portrait.destroyed->isVisible = false;
            portrait.sprite->insert(portrait.destroyed);
        }
        holder_->insert(portrait.sprite);
        portraits_.push_back(std::move(portrait));
    }
    isBuilt_ = true;
}

void TurnOrderBar::clear() {
    for (Portrait& portrait : portraits_) {
        if (portrait.destroyed) portrait.destroyed->removeSelf();
        portrait.sprite->clear();
        portrait.sprite->removeSelf();
    }
    portraits_.clear();
    isBuilt_ = false;
}

// isBuilt_ stays true, so the next refresh() closes the gap and does not bring the portrait back.
void TurnOrderBar::remove(const UnitPtr& unit) {
    const auto found = std::ranges::find(portraits_, unit, &Portrait::unit);
    if (found == portraits_.end()) return;
    found->sprite->clear();
    found->sprite->removeSelf();
    portraits_.erase(found);
}

// The pointer leads into portraits_ and holds only until that list is next changed.
TurnOrderBar::Portrait* TurnOrderBar::find(const UnitPtr& unit) {
    const auto found = std::ranges::find(portraits_, unit, &Portrait::unit);
    return found == portraits_.end() ? nullptr : &*found;
}

void TurnOrderBar::place(Portrait& portrait, double x, double scale, bool isGrey, double alpha, bool showsDeath) {
    RoleSprite& sprite = *portrait.sprite;
    sprite.moveTo({x, 0});
    // Those beyond the edges of the screen cost a frame its time for nothing.
    const double onScreen = holder_->localToContent({x, 0}).x;
    // One SPACING of margin keeps a portrait visible while part of it may still reach into the
    // screen.
    sprite.isVisible = onScreen > -SPACING && onScreen < app_.display.contentSize().width + SPACING;
    sprite.setScale(scale);
    sprite.isGrey = isGrey;
    sprite.alpha = alpha;
    if (portrait.destroyed) portrait.destroyed->isVisible = showsDeath && !portrait.unit->isAvailabled();
}

}  // namespace gm
