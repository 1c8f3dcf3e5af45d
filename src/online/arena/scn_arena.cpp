/*
 * Drives the arena's home: it loads the player's standing, shows the recent fights and the
 * defenders, and offers an unfinished battle again. Each update sends arena_info; onInfo fills the
 * screen and, when there is a defence, goes on through updateDefTeam to askRestore, whose reply
 * may start a battle. Confirming a new defence posts arena_setdef, and success begins the same
 * round anew. These requests belong to load_, which every update renews, so that late replies to
 * an earlier round are dropped.
 */
#include "online/arena/scn_arena.h"

#include "base/number.h"
#include "common/conn.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/ui/scene_params.h"
#include "online/arena/arena_battle.h"
#include "online/arena/arena_text.h"

namespace gm {
namespace {

constexpr const char* LAYOUT = "scn_arena.tui";
constexpr const char* RECORD_ROW = "item_arena_record.tui";
constexpr const char* DEFENCE_ROW = "item_arena_hero.tui";
constexpr const char* LOOP_BACKGROUND = "images/bg_loop2.png";
constexpr double LOOP_BACKGROUND_ALPHA = 0.25;
constexpr const char* LEAVE_TO = "scn_tavern";
constexpr const char* SHOP = "pop_craft_remote";
constexpr const char* RANKING = "scn_arena_leaderboard";
constexpr const char* OPPONENTS = "pop_arena_list";
constexpr std::string_view DEFENCE_SLOT = "layerP";
/// The score, and the season, until the server has told them.
constexpr const char* UNKNOWN = "?";
/// The caption above the recent fights, in the layout.
constexpr double RECORDS_HEADER = 32;
/// The names of a lost fight.
constexpr Color LOST_COLOR = Color::fromBytes(255, 100, 100);
// The same numbers mean different things by request: 1 is HAS_DEFENCE from arena_info, RESUMABLE
// from "restore" and STORED from arena_setdef. A handler must compare with the constants of its
// own request.
constexpr int REFUSED = -1, HAS_DEFENCE = 1, NO_DEFENCE = 2;
constexpr int RESUMABLE = 1, NOT_RESUMABLE = 2;
constexpr int STORED = 1;

/// A node that takes every touch, so that nothing beneath it reacts.
void swallowTouches(TuiObject& node) {
    node.onTouch = [](const TouchEvent&) { return true; };
}

}  // namespace

void ArenaScene::create() {
    TuiObject& layout = loadLayout(LAYOUT);
    // Found before any row goes in: the rows have nodes of the same ids.
    setupPanel_ = layout.tui_all("layerHero");
    loading_ = layout.tui_all("layerLoading");
    if (!setupPanel_ || !loading_) fail("{}: the setup panel or the loading layer is missing", LAYOUT);
    setup_ = std::make_unique<ArenaHeroPicker>(app, setupPanel_, DEFENDERS);

    loopBG_ = app.mgr_game.newLoopBG(LOOP_BACKGROUND);
    loopBG_->alpha = LOOP_BACKGROUND_ALPHA;
    layout.node("layerLoopBG").insert(loopBG_);

    swallowTouches(setupPanel_->node("bgDetail"));
    swallowTouches(loading_->node("layerBG"));
    hideSetupDef();
    showLoading(true);
    layout.button("btnSetDef").setEnabled(false);
    layout.button("btnFindBattle").setEnabled(false);
    showOneLine(layout.label("lblGCName"), app.mgr_plugin.getGCPlayerName());
    layout.label("lblScore").setText(UNKNOWN);
    layout.node("layerTitle").label("lblTitle").setTextParams({UNKNOWN});
    hideUnlessKnown("btnShop", SHOP);
    hideUnlessKnown("btnLeaderboard", RANKING);
}

void ArenaScene::show(ScenePhase phase) {
    // The request waits for the Did phase and is sent again whenever that phase returns. Until
    // then the loading layer raised in create covers the screen.
    if (phase == ScenePhase::Did) update();
}

void ArenaScene::destroy() {
    // The owner ends before the aborts, so that a callback set off by one of them would not reach
    // a scene being taken down. No arena_op is aborted here, since the outcome of a fight may be
    // under way with that key.
    load_.end();
    app.conn.abort("arena_info");
    app.conn.abort("arena_setdef");
    for (DefenceSlot& slot : defence_) {
        // The figure sits inside the row, so it is stopped and removed before the row goes.
        if (slot.figure) slot.figure->clear(), slot.figure->removeSelf();
        if (slot.row) slot.row->removeSelf();
        slot = {};
    }
    if (setup_) setup_->clear();
    if (loopBG_) loopBG_->removeSelf();
    tui().tui_removeSelf();
}

void ArenaScene::update() {
    load_.renew();
    // A reload drops a half-made choice of defenders, while the portraits stay. The marks catch up
    // when the panel is next opened.
    setup_->clearArenaTeam();
    tui().label("lblScore").setText(UNKNOWN);
    showLoading(true);
    requestArena(app, load_, "arena_info", {}, [this](const std::optional<ArenaReply>& reply) { onInfo(reply); });
}

void ArenaScene::onInfo(const std::optional<ArenaReply>& reply) {
    if (!reply) return leaveFailed();
    if (reply->state == REFUSED) {
        // A refusal ends the visit in either case; with a message, leaving waits for tell's
        // callback.
        if (!reply->msg) return leave();
        return tell(*reply->msg, [this] { leave(); });
    }
    // Read whole before anything changes: a reply that cannot be read comes back as a failure.
    const ArenaStanding standing = ArenaStanding::parse(*reply);
    TuiObject& layout = tui();
    showRecords(standing.records);
    // Lowered for a player without a defence, for whom nothing more is loaded. With one,
    // askRestore raises it again through updateDefTeam.
    showLoading(false);
    layout.node("layerTitle").label("lblTitle").setTextParams({standing.season});
    // Stored before updateDefTeam, which can lead to a restored battle that is generated from this
    // field.
    app.mgr_game.arena_info = standing.field;
    app.mgr_game.update();
    if (reply->msg) tell(*reply->msg);
    // Both states let the player set a defence, but opponents are open only to one who has it. Any
    // other state leaves the buttons as they were, which on the first load is disabled.
    if (reply->state == HAS_DEFENCE) {
        layout.label("lblScore").setText(standing.score);
        layout.button("btnSetDef").setEnabled(true);
        layout.button("btnFindBattle").setEnabled(true);
        updateDefTeam(standing.defence);
    } else if (reply->state == NO_DEFENCE) {
        layout.button("btnSetDef").setEnabled(true);
        layout.button("btnFindBattle").setEnabled(false);
    }
}

void ArenaScene::showRecords(const std::vector<ArenaRecord>& records) {
    for (const TuiPtr& row : recordRows_) row->removeSelf();
    recordRows_.clear();
    TuiObject& area = tui().node("layerRecord");
    // In an area 232 high the caption leaves 200. Rows 40 high take 41 each with the gap, so four
    // fit (164) and the fifth (205) ends the loop.
    const double room = tui().node("layerRecords").layoutSize().height - RECORDS_HEADER;
    const std::string self = app.mgr_plugin.getGCPlayerID();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ArenaRecord& record = records[i];
        const TuiPtr row = app.mgr_tui.load(RECORD_ROW);
        const Size size = row->layoutSize();
        // In the order sent; those that the screen has no room for are left out.
        if ((size.height + 1) * static_cast<double>(i + 1) > room) break;
        // Hanging down from the area's top, one unit apart.
        row->setPos({-size.width / 2, (size.height + 1) * static_cast<double>(i)});
        TuiLabel& players = row->label("lblPlayers");
        showOneLine(players, record.att_gc_name + " VS " + record.def_gc_name);
        row->label("lblCreatetime").setText(record.createtime);
        const bool isAttack = record.att_gc_id == self;
        // The record tells the attacker's result, which isWonBy turns to the player's side. When
        // another player's attack on this one failed, both of its comparisons are false, hence
        // equal, and the fight counts as won.
        const bool isWon = record.isWonBy(self);
        row->node("sprAtt").isVisible = isAttack;
        row->node("sprDef").isVisible = !isAttack;
        row->node("sprWin").isVisible = isWon;
        row->node("sprDefeat").isVisible = !isWon;
        if (!isWon) players.setColor(LOST_COLOR);
        area.insert(row);
        recordRows_.push_back(row);
    }
}

void ArenaScene::updateDefTeam(const List& team) {
    for (std::size_t i = 0; i < defence_.size(); ++i) {
        DefenceSlot& slot = defence_[i];
        TuiObject& place = tui().node(std::string(DEFENCE_SLOT) + std::to_string(i + 1));
        // The wire's hero with the career's looks: an unknown career leaves its place empty.
        const std::optional<RoleData> hero = i < team.size() ? arenaHero(team[i], app.mgr_game) : std::nullopt;
        // A row from an earlier team is hidden, not removed, so that showDefender can use it
        // again. A slot that never had a hero has no row yet.
        if (slot.row) slot.row->isVisible = hero.has_value();
        if (hero) showDefender(slot, place, *hero);
    }
    askRestore();
}

void ArenaScene::showDefender(DefenceSlot& slot, TuiObject& place, const RoleData& hero) {
    if (!slot.row) {
        slot.row = app.mgr_tui.load(DEFENCE_ROW, [this](const TuiEvent& event) { return onLayoutEvent(event); },
                                    {.reference = place.layoutSize()});
        place.insert(slot.row);
        // Its box on the place's box: both count from their bottom-left corners.
        slot.row->moveTo({0, 0});
    }
    // The same sprite is kept and merely dressed anew below. Another sprite needs a new figure,
    // and the old one must leave the row first or both would stand in it.
    if (slot.figure && slot.sprite != hero.sprite) slot.figure->clear(), slot.figure->removeSelf(), slot.figure.reset();
    if (!slot.figure) {
        // This may give no figure, in which case the row still shows level and career, and the
        // next update tries again.
        slot.figure = newRoleSpriteIfDrawable(app, hero, {.helmet = HelmetRule::Always});
        slot.sprite = hero.sprite;
        if (slot.figure) slot.row->node("layerHero").insert(slot.figure);
    }
    if (slot.figure) {
        slot.figure->dress(hero, HelmetRule::Always);
        slot.figure->setAnimation("move");
        slot.figure->play();
    }
    slot.row->label("lblLevel").setText(std::to_string(std::min(hero.level, MAX_LEVEL)));
    slot.row->label("lblCareer").setText(text("career." + hero.career));
}

// The loading layer covers two waits, one for the pending reports and one for the server's answer.
// onRestore lowers it whatever the outcome.
void ArenaScene::askRestore() {
    showLoading(true);
    // Asked only once the outcome of the last fight is in, or the fight that it closes would be offered again.
    app.mgr_game.arenaReports.whenSent(load_, [this] {
        requestArena(app, load_, "arena_op", {{"op", "restore"}},
                     [this](const std::optional<ArenaReply>& reply) { onRestore(reply); });
    });
}

void ArenaScene::onRestore(const std::optional<ArenaReply>& reply) {
    showLoading(false);
    // Without a message there is nothing to ask the player, so even a resumable fight is not
    // offered.
    if (!reply || !reply->msg) return;
    if (reply->state == RESUMABLE) {
        const ArenaFight fight = ArenaFight::parse(*reply);
        // The fight is captured by value, because the reply it was read from is gone by the time
        // the player answers.
        return tell(*reply->msg, [this, fight] { startArenaBattle(app, fight, true); });
    }
    if (reply->state == NOT_RESUMABLE) tell(*reply->msg);
}

void ArenaScene::showSetupDef() {
    setupPanel_->isVisible = true;
    setupPanel_->toFront();
    raiseClose();
    // fill does nothing after the first opening, so the refresh has to follow each time: update
    // may have cleared the choice since.
    setup_->fill();
    updateSetupDef();
}

void ArenaScene::hideSetupDef() {
    setupPanel_->isVisible = false;
}

void ArenaScene::updateSetupDef() {
    setup_->refresh();
}

void ArenaScene::storeDefence() {
    if (!setup_->isComplete()) return;
    showLoading(true);
    hideSetupDef();
    Record params{};
    const std::vector<int>& team = setup_->arena_team();
    // With the team complete this sets p1 to p5, in the order ticked.
    for (std::size_t i = 0; i < team.size(); ++i) params.set(fmt::format("p{}", i + 1), team[i]);
    requestArena(app, load_, "arena_setdef", std::move(params),
                 [this](const std::optional<ArenaReply>& reply) { onStored(reply); });
}

void ArenaScene::onStored(const std::optional<ArenaReply>& reply) {
    if (!reply) return leaveFailed();
    showLoading(false);
    if (reply->state != STORED) return;
    // update renews load_, the owner of the request being answered, so the message is copied out
    // first and no longer depends on that reply.
    const std::optional<std::string> message = reply->msg;
    update();
    if (message) tell(*message);
}

void ArenaScene::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnClose") return leave();
    if (id == "btnShop") return openOverlay(app, SHOP, RemoteCraftParams{.store = "arena", .category = "hat"});
    if (id == "btnSetDef") return showSetupDef();
    if (id == "btnLeaderboard") return gotoScene(app, RANKING);
    if (id == "btnFindBattle") return openOverlay(app, OPPONENTS);
    if (id == "btnSelect") return setup_->toggle(node);
    if (id == "btnConfirm") return storeDefence();
}

void ArenaScene::showLoading(bool isShown) {
    loading_->isVisible = isShown;
    if (!isShown) return;
    // Close goes up after the layer, which takes every touch, so that the player can still leave
    // while a reply is outstanding.
    loading_->toFront();
    raiseClose();
}

void ArenaScene::raiseClose() {
    tui().node("btnClose").toFront();
}

// For an arena_info or arena_setdef without a usable reply, after which the screen cannot tell the
// player's standing. A failed "restore" does not come here and leaves the screen usable.
void ArenaScene::leaveFailed() {
    showLoading(false);
    app.mgr_game.showtip("text.connect_failed");
    leave();
}

void ArenaScene::leave() {
    gotoScene(app, LEAVE_TO);
}

}  // namespace gm
