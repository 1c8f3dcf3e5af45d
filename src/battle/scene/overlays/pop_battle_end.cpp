/*
 * Shows how a battle ended and leads on to the next scene. Creation picks the layout, sound and a
 * short lock on Close by the result; showing then lists the awards and sets up a slot for each
 * hero in the squad. One timed task drives all the experience bars: fillBars moves them on and
 * carries heroes over a level, and finishBars sets the final state and frees Close. The slots hold
 * the running level and experience between those calls, so the task must stop before they are
 * cleared.
 */
#include "battle/scene/overlays/pop_battle_end.h"

#include <algorithm>

#include "battle/battle_params.h"
#include "common/mgr_audio.h"
#include "common/mgr_plugin.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "platform/timers.h"

namespace gm {
namespace {

// In milliseconds, like the time of the bars below.
constexpr double CLOSE_LOCK_TIME = 1000;
constexpr double BARS_TIME = 1000;
constexpr Size AWARD_LIST_SIZE{280, 100};
constexpr double AWARD_ROW_HEIGHT = 32;
constexpr std::string_view ENDING_SCENE = "scn_ending";

/// What an animation of the result's pictures turns into once it has played.
const std::map<std::string, std::string, std::less<>> LOOP_AFTER = {{"victory_begin", "victory_loop"},
                                                                    {"defeat_begin", "defeat_loop"}};

}  // namespace

void PopBattleEnd::create() {
    app.mgr_plugin.showADInterstitial();
    // Any style other than "win" counts as a defeat.
    const bool isWin = params_.style == "win";
    app.mgr_audio.playSound(isWin ? "victory" : "defeat");
    loadLayout(isWin ? "pop_win.tui" : "pop_failed.tui");
    app.mgr_game.set("next_encounter_rate", 0);
    TuiButton& close = tui().button("btnClose");
    close.setEnabled(false);
    app.timers.after(lifetime(), CLOSE_LOCK_TIME, [this] {
        TuiButton& button = tui().button("btnClose");
        // The bars can lock and free the button too, so its state is checked first.
        if (!button.getEnabled()) button.setEnabled(true);
    });
}

void PopBattleEnd::show(ScenePhase phase) {
    if (phase != ScenePhase::Will) return;
    if (params_.award) showAwards();
    showExperience();
}

void PopBattleEnd::destroy() {
    // The task's callbacks walk the slots, so it ends before they are taken apart.
    if (expTask_) expTask_->stop();
    for (Slot& slot : slots_) {
        if (slot.bar) slot.bar->clear();
        if (slot.portrait) slot.portrait->clear();
        slot.node->tui_removeSelf();
    }
    slots_.clear();
    if (awardList_) awardList_->uninit(), awardList_->removeSelf();
}

bool PopBattleEnd::onLayoutEvent(const TuiEvent& event) {
    if (event.phase == TuiPhase::SpritePlayed && event.target) {
        // When "victory_begin" has played, "victory_loop" takes over. The loops are not keys of
        // the table, so their own end changes nothing.
        const auto next = LOOP_AFTER.find(event.name);
        if (next != LOOP_AFTER.end()) {
            event.target->tag.reset();
            event.target->setAnimation(next->second);
            event.target->play();
        }
        // Handled here even when no animation follows; the base class doesn't get to see it.
        return true;
    }
    return Screen::onLayoutEvent(event);
}

void PopBattleEnd::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") close();
}

// The awards

void PopBattleEnd::showAwards() {
    TuiObject& layer = tui().node("layerList");
    awardList_ = layer.add<CustomList<Amounts::Entry>>(app, CustomListOptions{.size = AWARD_LIST_SIZE,
                                                                              .hideScrollBar = false,
                                                                              .hideBackground = true,
                                                                              .isBounceEnabled = true,
                                                                              .arrowfile = LIST_ARROW});
    awardList_->moveTo(layer.boxCentre());
    awardList_->onItemCreate = [this](Amounts::Entry& entry, const TuiListener& listener) {
        const TuiPtr row = loadRow("item_item.tui", listener, *awardList_, AWARD_ROW_HEIGHT);
        const ItemPtr item = app.mgr_game.getItemData(entry.name);
        // An item without a record still gets its row, just with nothing filled in.
        if (!item) return row;
        TuiLabel& name = row->label("lblItemName");
        name.setText(app.mgr_game.getItemName(entry.name));
        name.setColor(itemQualityColor(item->quality));
        // Caps only what is shown: 120 of an item with a maximum of 99 reads 99.
        row->label("lblItemAmount").setTextParams({std::min(entry.amount, static_cast<double>(item->max))});
        row->node("layerIcon").insert(app.mgr_game.newItemSprite(item->icon));
        return row;
    };
    const AwardTable& award = *params_.award;
    // The coins lead the list wherever they stand in the table; the loop then leaves them out, so
    // they don't appear twice.
    if (const std::optional<double> coins = award.find(COIN_ITEM)) awardList_->add({std::string(COIN_ITEM), *coins});
    for (const Amounts::Entry& entry : award) {
        if (entry.name != COIN_ITEM) awardList_->add(entry);
    }
}

// The experience bars

void PopBattleEnd::showExperience() {
    // The defeat's layout has no slots.
    for (int index = 1; index <= HERO_SLOTS; ++index) {
        if (const TuiPtr slot = tui().tui_all("role" + std::to_string(index))) slot->isVisible = false;
    }
    // Without experience to show, Close is left to the timer started in create.
    if (params_.upgradeInfo.empty()) return;
    tui().button("btnClose").setEnabled(false);
    const std::vector<RoleData> squad = app.mgr_game.getSquad();
    // Slots count from one and the squad from zero: "role1" shows squad[0]. Heroes beyond the
    // fourth get no slot.
    for (int index = 1; index <= std::min<int>(HERO_SLOTS, std::ssize(squad)); ++index) {
        const RoleData& hero = squad[index - 1];
        // The table is keyed by sid, such as "role_3". A hero without a sid is treated like one
        // with no entry.
        const auto info =
            hero.sid ? params_.upgradeInfo.find("role_" + std::to_string(*hero.sid)) : params_.upgradeInfo.end();
        // The reference holds only until the next emplace_back, which may move the slots, so it
        // isn't kept past this round.
        Slot& slot = slots_.emplace_back(Slot{tui().node("role" + std::to_string(index)).handle<TuiObject>()});
        // The slot stays hidden, without bar or portrait, yet is kept so that destroy removes its
        // node.
        if (info == params_.upgradeInfo.end()) continue;
        showSlot(slot, hero, info->second);
    }
    expTask_ = app.te.addTask(lifetime(), {.name = "expadd",
                                           .spendTime = BARS_TIME,
                                           .onProgressing = [this](double elapsed, double) { fillBars(elapsed); },
                                           .onEnded = [this] { finishBars(); }});
}

void PopBattleEnd::showSlot(Slot& slot, const RoleData& hero, const UpgradeInfo& info) {
    TuiObject& node = *slot.node;
    node.isVisible = true;
    const int prevLevel = std::min(info.prev_level, MAX_LEVEL);
    slot.level = std::min(info.level, MAX_LEVEL);
    slot.start = info.exp;
    slot.expAdd = info.expAdd;

    slot.portrait = newRoleSprite(app, hero, {.helmet = HelmetRule::OptionOnly});
    slot.portrait->showPortrait();
    node.node("layerPortrait").insert(slot.portrait);
    app.mgr_game.showRoleName(node.label("lblName"), hero);
    node.label("lblLevel").setTextParams({slot.level});
    node.node("lblLevelUp").isVisible = false;
    TuiObject& bar = node.node("pbExp");
    // A hero who was at the top level before and still is has nothing to fill. The slot then has
    // no bar, which makes fillBars and finishBars pass over it.
    bar.isVisible = !(prevLevel == MAX_LEVEL && slot.level == MAX_LEVEL);
    if (!bar.isVisible) return;
    slot.bar = std::make_unique<ProgressBar>(bar);
    slot.bar->setProgress(slot.start, upgradeExp(slot.level));
}

void PopBattleEnd::fillBars(double elapsed) {
    for (Slot& slot : slots_) {
        if (!slot.bar) continue;
        // The share of what is still to add, capped at the full amount when a frame runs past the
        // end.
        const double added = std::min(elapsed, BARS_TIME) / BARS_TIME * slot.expAdd;
        const double threshold = upgradeExp(slot.level);
        // Takes at most one level a call. With 80 of 100 and 50 to add, halfway through gives 80 +
        // 25 = 105: the bar starts the next level at 5, and the slot goes on with 30 to add from
        // 0, which ends where 80 + 50 - 100 does.
        if (slot.level < MAX_LEVEL && slot.start + added >= threshold) {
            slot.bar->setProgress(slot.start + added - threshold, upgradeExp(slot.level + 1));
            levelUp(slot, slot.level + 1);
            // Must use the old start, so it comes before the reset to 0: here 100 - 80 = 20 is
            // used up.
            slot.expAdd -= threshold - slot.start;
            slot.level += 1;
            slot.start = 0;
        } else {
            slot.bar->setProgress(slot.start + added, threshold);
        }
    }
}

// Works from the full remaining amount rather than the last frame, so the result doesn't depend on
// where that frame fell. It doesn't write the new level back to the slot and so fits only as the
// last step.
void PopBattleEnd::finishBars() {
    for (Slot& slot : slots_) {
        if (!slot.bar) continue;
        const double threshold = upgradeExp(slot.level);
        const double reached = slot.start + slot.expAdd;
        if (reached >= threshold) {
            slot.bar->setProgress(reached - threshold, upgradeExp(slot.level + 1));
            levelUp(slot, std::min(slot.level + 1, MAX_LEVEL));
        } else {
            slot.bar->setProgress(reached, threshold);
        }
    }
    TuiButton& close = tui().button("btnClose");
    // The timer from create may have freed the button already; the animation then isn't played.
    if (!close.getEnabled()) close.setEnabledAni(true);
}

// Takes the level as a parameter because the callers have not raised slot.level at that point.
void PopBattleEnd::levelUp(Slot& slot, int level) {
    slot.node->node("lblLevelUp").isVisible = true;
    app.mgr_audio.playSound("levelup");
    slot.node->label("lblLevel").setTextParams({level});
}

void PopBattleEnd::close() {
    // A second press during the fade must not change scenes twice.
    if (isClosing_) return;
    isClosing_ = true;
    std::string nextScene = params_.nextScene;
    if (app.mgr_game.isEnd) {
        nextScene = ENDING_SCENE;
        // Cleared once used, so the next battle leads on to its own scene again.
        app.mgr_game.isEnd = false;
    }
    closeOverlay(app);
    // Still reads params_, so the screen has to outlive the closeOverlay call before it.
    gotoScene(app, nextScene, BattleReturnParams{params_.curScene, params_.curPage});
}

}  // namespace gm
