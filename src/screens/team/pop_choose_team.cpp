/*
 * Lets the player tick the heroes who set out. create fills the slots and notes each hero's sid in
 * slotSids_, where index i belongs to slot i + 1; a press changes squad_ through tickHero, and
 * update redraws the ticks from it.
 */
#include "screens/team/pop_choose_team.h"

#include <algorithm>

#include "game/mgr_game.h"
#include "screens/hub/hero_slot.h"

namespace gm {

// With 3, 5, 7, 9 ticked, 2 drops the 3 and gives 5, 7, 9, 2; then 7 is only unticked, leaving 5,
// 9, 2.
void tickHero(std::vector<int>& selection, int sid) {
    if (std::erase(selection, sid) > 0) return;
    if (static_cast<int>(selection.size()) >= TEAM_MEMBER_COUNT) selection.erase(selection.begin());
    selection.push_back(sid);
}

void PopChooseTeam::create() {
    loadLayout("pop_choose_team.tui");
    std::vector<RoleData> heroes = heroesWithoutAllies(app.mgr_game.getTeam());
    // The highest level comes first, and heroes of equal level keep their team order.
    std::ranges::stable_sort(heroes, std::greater<>(), &RoleData::level);
    for (int number = 1; number <= HERO_SLOTS; ++number) {
        TuiObject& place = slot(number);
        place.isVisible = number <= static_cast<int>(heroes.size());
        if (!place.isVisible) continue;
        const RoleData& hero = heroes[number - 1];
        roleList_.push_back(fillHeroSlot(app, place, hero, HelmetRule::OptionOnly));
        slotSids_.push_back(*hero.sid);
    }
    update();
}

void PopChooseTeam::hide(ScenePhase phase) {
    if (phase != ScenePhase::Did) return;
    app.mgr_game.prepareHide();
    for (const RoleSpritePtr& role : roleList_) role->clear();
    tui().tui_removeSelf();
}

void PopChooseTeam::update() {
    for (std::size_t i = 0; i < slotSids_.size(); ++i) {
        slot(static_cast<int>(i) + 1).node("sprCheck").isVisible = std::ranges::count(squad_, slotSids_[i]) > 0;
    }
    tui().button("btnOk").setEnabledAni(!squad_.empty());
}

void PopChooseTeam::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnCancel") return closeOverlay(app);
    if (id == "btnOk") return setOut();
    if (id == "btnSelect") {
        const int number = heroSlotOf(node);
        // Only filled slots have an entry in slotSids_, so other numbers stop here.
        if (number < 1 || number > static_cast<int>(slotSids_.size())) return;
        tickHero(squad_, slotSids_[number - 1]);
        update();
    }
}

TuiObject& PopChooseTeam::slot(int number) const {
    return tui().node(std::string(HERO_SLOT) + std::to_string(number));
}

void PopChooseTeam::setOut() {
    if (squad_.empty()) return;
    std::vector<int> squad = squad_;
    // Allies join after the choice, so four ticks and one ally make a squad of five.
    for (const RoleData& hero : app.mgr_game.getTeam()) {
        if (hero.isAlly) squad.push_back(*hero.sid);
    }
    app.mgr_game.setSquad(squad);
    app.mgr_game.save();
    gotoScene(app, params_.nextScene, ReturnTo{.nextScene = params_.curScene});
}

}  // namespace gm
