/*
 * Lets the player pick a team from heroes shown in numbered slots. fill binds the heroes to slots
 * once and records their serials in slotSids_; toggle traces a pressed node back to its slot and
 * changes arena_team_, from which refresh redraws the check marks and the confirm button. Slot
 * numbers start at 1 and slotSids_ at 0, so slot 3 belongs to slotSids_[2].
 */
#include "online/arena/arena_heroes.h"

#include <algorithm>

#include "base/number.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view SLOT = "layerHero";

}  // namespace

void toggleChoice(std::vector<int>& chosen, int sid, std::size_t most) {
    if (std::erase(chosen, sid) > 0) return;
    // A full team drops its oldest choice: with most at 3, pressing 4 turns 1, 2, 3 into 2, 3, 4.
    // The second test keeps erase away from an empty list when most is 0.
    if (chosen.size() >= most && !chosen.empty()) chosen.erase(chosen.begin());
    chosen.push_back(sid);
}

void ArenaHeroPicker::fill() {
    if (isFilled_) return;
    isFilled_ = true;
    GameManager& game = app_.mgr_game;
    // A copy: the roster's list stays as it is.
    std::vector<RoleData> heroes = game.getTeam();
    // Every hero kept here has a serial, which the read of *hero.sid below relies on.
    std::erase_if(heroes, [](const RoleData& hero) { return hero.isAlly || !hero.sid; });
    for (int number = 1; number <= SLOTS; ++number) {
        TuiObject& place = slot(number);
        place.isVisible = number <= std::ssize(heroes);
        if (!place.isVisible) continue;
        const RoleData& hero = heroes[number - 1];
        if (RoleSpritePtr portrait = newRoleSpriteIfDrawable(app_, hero, {.helmet = HelmetRule::RoleAndOption})) {
            place.node("layerPortrait").insert(portrait);
            portrait->showPortrait();
            portraits_.push_back(std::move(portrait));
        }
        game.showRoleName(place.label("lblName"), hero);
        place.label("lblCareer").setText(app_.mgr_lang.getString("career." + hero.career));
        place.label("lblLevel").setTextParams({std::min(hero.level, MAX_LEVEL)});
        place.node("layerAttribute").insert(game.newItemSprite("icon_s_" + hero.attribute));
        place.node("sprLocked").isVisible = hero.locked;
        place.node("btnSelect").isVisible = !hero.locked;
        place.node("sprCheck").isVisible = false;
        // Locked heroes are recorded too, and so are those without a portrait; a gap would shift
        // the serials of later slots.
        slotSids_.push_back(*hero.sid);
    }
}

void ArenaHeroPicker::toggle(const TuiObject& pressed) {
    const int number = slotOf(pressed);
    // slotOf answers 0 for a node outside the slots.
    if (number < 1 || number > std::ssize(slotSids_)) return;
    toggleChoice(arena_team_, slotSids_[number - 1], size_);
    refresh();
}

void ArenaHeroPicker::refresh() {
    for (int number = 1; number <= std::ssize(slotSids_); ++number) {
        slot(number).node("sprCheck").isVisible = std::ranges::count(arena_team_, slotSids_[number - 1]) > 0;
    }
    panel_->button("btnConfirm").setEnabledAni(isComplete());
}

void ArenaHeroPicker::clear() {
    for (const RoleSpritePtr& portrait : portraits_) portrait->clear(), portrait->removeSelf();
    portraits_.clear();
}

TuiObject& ArenaHeroPicker::slot(int number) const {
    return panel_->node(std::string(SLOT) + std::to_string(number));
}

int ArenaHeroPicker::slotOf(const TuiObject& node) const {
    // The climb starts at the parent and ends at the panel. An id with the prefix but no readable
    // number is passed over.
    for (TuiPtr above = node.parent_obj(); above && above != panel_; above = above->parent_obj()) {
        if (!above->id.starts_with(SLOT)) continue;
        const std::optional<double> number = parseNumber(getSuffix(above->id, SLOT));
        if (number) return toInt(*number);
    }
    return 0;
}

}  // namespace gm
