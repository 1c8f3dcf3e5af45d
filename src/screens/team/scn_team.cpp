/*
 * Shows the roster as a scrolling list and carries out what the buttons of its rows ask.
 * updateList puts the squad first and adds one row per hero; the list then calls newRow for a
 * row's layout and onRow for its events. Rows hold copies of the heroes, so a changed hero is seen
 * only after another updateList. The sprites in roles_ belong to the current rows and are cleared
 * whenever those are rebuilt or the scene is destroyed.
 */
#include "screens/team/scn_team.h"

#include "base/number.h"
#include "common/mgr_lang.h"
#include "common/ui/ui_progressbar.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "screens/team/roster_order.h"

namespace gm {
namespace {

constexpr double HERO_ROW_HEIGHT = 120;
constexpr double RECRUIT_ROW_HEIGHT = 80;
constexpr double LIST_FRAME_MARGIN = 10;
constexpr Point HERO_SPOT{0, 20};
constexpr double FIGURE_GAP = 6;
constexpr double VALUE_GAP = 8;
constexpr double RESPEC_COST = 1000;
constexpr double GREYED_ALPHA = 0.5;

// Rounds halves up before dropping the fraction, so 12.5 reads 13.
std::string whole(double number) {
    return std::to_string(toInt(roundHalfUp(number)));
}

}  // namespace

void TeamScene::create() {
    loadLayout("scn_team.tui");
    hideUnlessKnown("btnGetPro", "pop_usditems");
}

void TeamScene::show(ScenePhase phase) {
    if (phase != ScenePhase::Will) return;
    const TuiObject& frame = tui().node("pnlInner");
    list_ =
        tui()
            .node("layerList")
            .add<CustomList<RosterRow>>(app, CustomListOptions{.size = {frame.tui_content_width - LIST_FRAME_MARGIN,
                                                                        frame.tui_content_height - LIST_FRAME_MARGIN},
                                                               .hideScrollBar = false,
                                                               .arrowfile = LIST_ARROW});
    // Both callbacks are set before updateList adds the first rows, which need them for their
    // layouts and events.
    list_->onItemCreate = [this](RosterRow& row, const TuiListener& listener) { return newRow(row, listener); };
    list_->onItemEvent = [this](int, RosterRow& row, const TuiEvent& event) { onRow(row, event); };
    updateList();
    loopBG_ = app.mgr_game.newLoopBG("images/bg_loop.png");
    loopBG_->alpha = 0.5;
    tui().node("layerLoopBG").insert(loopBG_);
}

// The list and the background exist only once show has run, so both are tested before use.
void TeamScene::destroy() {
    app.mgr_game.prepareHide();
    for (const RoleSpritePtr& role : roles_) role->clear();
    if (list_) list_->uninit();
    if (loopBG_) loopBG_->removeSelf();
}

void TeamScene::updateList() {
    GameManager& game = app.mgr_game;
    // squadFirst gets the team by value, so the sorting leaves the game's own order alone.
    const std::vector<RoleData> team = squadFirst(game.getTeam(), [&game](int sid) { return game.isInSquad(sid); });
    tui().label("lblCount").setTextParams({static_cast<double>(team.size()), Roster::getTeamMax()});

    // The old sprites are cleared while their rows still exist. roles_ must be emptied too,
    // because fillHero appends the sprites of the new rows to it.
    for (const RoleSpritePtr& role : roles_) role->clear();
    roles_.clear();
    list_->clear();
    // The recruit row comes first and only while there is room: with a maximum of 6 it shows for
    // five heroes and not for six.
    if (params_.canRecruit && static_cast<int>(team.size()) < Roster::getTeamMax()) list_->add({.isRecruit = true});
    for (const RoleData& hero : team) list_->add({.hero = hero});
    update();
}

void TeamScene::update() {
    app.mgr_game.updateHud(tui().node("layerHud"));
}

void TeamScene::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") return gotoScene(app, params_.nextScene);
    if (id == "btnGetPro") return openOverlay(app, "pop_usditems");
}

void TeamScene::onRow(RosterRow& row, const TuiEvent& event) {
    // The rows report events of other kinds of node as well; only buttons click and act.
    if (event.target->tui_type != TuiKind::Button) return;
    click();
    const std::string_view id = event.id;
    if (id == "btnRecruit") return openOverlay(app, "pop_recruit");
    const int sid = row.hero.sid.value_or(0);
    if (id == "btnInfo") return openOverlay(app, "pop_role_info", RoleInfoParams{.roleData = row.hero});
    if (id == "btnEquipment") return openOverlay(app, "pop_role_equipment", RoleSidParams{.roleSid = sid});
    if (id == "btnUpgrade") return openOverlay(app, "pop_upgrade", RoleSidParams{.roleSid = sid});
    if (id == "btnRespec") return respec(row.hero);
    if (id == "btnDismiss") return dismiss(row.hero);
}

TuiPtr TeamScene::newRow(const RosterRow& row, const TuiListener& listener) {
    // The recruit row carries an empty hero, so it returns before fillHero would read one.
    if (row.isRecruit) return loadRow("item_recruit.tui", listener, *list_, RECRUIT_ROW_HEIGHT);
    const TuiPtr layout = loadRow("item_hero.tui", listener, *list_, HERO_ROW_HEIGHT);
    fillHero(*layout, row.hero);
    return layout;
}

void TeamScene::fillHero(TuiObject& layout, const RoleData& hero) {
    GameManager& game = app.mgr_game;
    RoleSpritePtr role = newRoleSprite(app, hero);
    role->moveTo(HERO_SPOT);
    layout.node("layerHero").insert(role);
    role->setAnimation("move");
    role->play();
    roles_.push_back(role);

    // At the highest level the bar and pnl give way to pnlMax, and upgradeExp is not asked for a
    // level beyond the last. The level label is capped in the same way.
    const bool isTop = hero.level >= MAX_LEVEL;
    layout.node("pnl").isVisible = !isTop;
    layout.node("pnlMax").isVisible = isTop;
    game.showRoleName(layout.label("lblName"), hero);
    layout.label("lblCareer").setText(text("career." + hero.career));
    const CareerRecord* record = game.careerData.find(hero.career);
    // The hero's own main_att wins; the career's record serves only when that is empty.
    const std::string mainAttribute = !hero.main_att.empty() ? hero.main_att : record ? record->main_att : "";
    layout.node("layerCareerLabel").insert(game.newItemSprite("icon_" + mainAttribute));
    layout.label("lblLevel").setTextParams({static_cast<double>(std::min(hero.level, MAX_LEVEL))});
    fillFigures(layout, hero);

    // The two buttons exclude each other: with 2 points left btnUpgrade shows, with 0 btnRespec
    // does.
    const bool hasPoints = hero.upgrade_point > 0;
    layout.node("btnUpgrade").isVisible = hasPoints;
    layout.label("lblUpgradePoint").setTextParams({static_cast<double>(hero.upgrade_point)});
    layout.node("btnRespec").isVisible = !hasPoints;
    // Dismissal takes three things at once: a roster opened with canRecruit, a hero who is no
    // ally, and a finished tutorial.
    layout.node("btnDismiss").isVisible =
        params_.canRecruit && !hero.isAlly && app.mgr_quest.isFinished(TUTORIAL_QUEST);
    layout.node("layerAttribute").insert(game.newItemSprite("icon_s_" + hero.attribute));

    TuiObject& bar = layout.node("pbExp");
    bar.isVisible = !isTop;
    if (!isTop) ProgressBar(bar).setProgress(hero.exp, upgradeExp(hero.level));

    // Comes last, after the figure has started and the buttons are set, so that greyOut can stop
    // them all.
    if (params_.inAdventure && hero.sid && !game.isInSquad(*hero.sid)) greyOut(layout, *role);
}

/// Health, damage and move, each an icon with its value to the right, one group after another.
void TeamScene::fillFigures(TuiObject& layout, const RoleData& hero) {
    // A mage shows one spell value, the others a range: 3.5 and 6.2 read 4-6.
    const bool isMage = hero.style == "mage";
    const std::string damage =
        isMage ? whole(hero.stats["spl_dmg"]) : whole(hero.stats["phy_dmg"]) + "-" + whole(hero.stats["phy_dmg_max"]);
    const std::array<std::tuple<std::string_view, std::string, std::string>, 3> figures = {{
        {"layerHP", "icon_hp", whole(hero.stats["max_hp"])},
        {"layerDmg", isMage ? "icon_magic_damage" : "icon_melee_damage", damage},
        {"layerMove", std::string(propertyStyle("move").icon), whole(hero.stats["move"])},
    }};
    // left is where the next icon's left edge goes. Icons and labels are placed by their centres:
    // an icon 20 wide with a text 30 wide puts node.x at 10 and label.x at 10 + 15 + 8 = 33, so
    // the text ends at 58 and the next group starts at 64.
    double left = 0;
    for (const auto& [group, icon, value] : figures) {
        TuiObject& node = layout.node(group);
        const ItemSpritePtr picture = app.mgr_game.newItemSprite(icon);
        node.insert(picture);
        TuiLabel& label = node.label("lblValue");
        label.setText(value);
        const double iconHalf = picture->width() / 2;
        label.x = iconHalf + label.getTextWidth() / 2 + VALUE_GAP;
        node.x = left + iconHalf;
        left = node.x + label.x + label.getTextWidth() / 2 + FIGURE_GAP;
    }
}

void TeamScene::greyOut(TuiObject& layout, RoleSprite& role) {
    layout.alpha = GREYED_ALPHA;
    layout.isGrey = true;
    // Disabled buttons keep a hero outside the squad from being changed during an adventure.
    layout.forEachButton([](TuiButton& button) { button.setEnabled(false); });
    role.pause();
}

void TeamScene::respec(const RoleData& hero) {
    // The sid is copied for the callback, because hero refers into a row that may be gone when the
    // answer comes.
    const int sid = hero.sid.value_or(0);
    ask(
        text("msgbox.respec"),
        [this, sid] {
            // The coins are checked at the answer, not at the question. Exactly 1000 is enough and
            // leaves 0.
            if (app.mgr_game.getCoin() < RESPEC_COST) return app.mgr_game.showtip("tip.no_enough_coin");
            app.mgr_game.addCoin(-RESPEC_COST);
            app.mgr_game.respecRole(sid);
            updateList();
        },
        "pop_msgbox_coin.tui");
}

void TeamScene::dismiss(const RoleData& hero) {
    const int sid = hero.sid.value_or(0);
    // Name and career are read now, while the row is there; the callback keeps just the sid.
    const std::string message =
        text("msgbox.dismiss_a_hero", {app.mgr_game.getRoleName(hero), text("career." + hero.career)});
    ask(message, [this, sid] {
        app.mgr_game.removeRole(sid);
        updateList();
    });
}

}  // namespace gm
