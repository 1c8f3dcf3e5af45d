/*
 * Runs the overlay that pages through arena opponents and takes one from the press of Challenge to
 * a battle. The press stores the opponent's id and asks "can_challenge"; a yes opens the hero
 * chooser, and confirming there saves the squad and posts "challenge" with the chosen heroes. The
 * fight in that reply goes to startArenaBattle. The loading layer goes up before both requests and
 * comes down when a reply leaves the player at the list.
 */
#include "online/arena/pop_arena_list.h"

#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "online/arena/arena_battle.h"
#include "online/arena/arena_text.h"

namespace gm {
namespace {

constexpr const char* LAYOUT = "pop_arena_list.tui";
constexpr const char* ROW = "item_arena_item.tui";
constexpr double ROW_HEIGHT = 52;
constexpr int FIRST_PAGE = 1;
constexpr int MAY_CHALLENGE = 1, FIGHT_OPEN = 1;

// Returning true consumes the touch, so that nodes beneath this one do not react.
void swallowTouches(TuiObject& node) {
    node.onTouch = [](const TouchEvent&) { return true; };
}

}  // namespace

void PopArenaList::create() {
    TuiObject& layout = loadLayout(LAYOUT);
    // Found before any row goes in.
    chooserPanel_ = layout.tui_all("layerHero");
    loading_ = layout.tui_all("layerLoading");
    if (!chooserPanel_ || !loading_) fail("{}: the chooser or the loading layer is missing", LAYOUT);
    chooser_ = std::make_unique<ArenaHeroPicker>(app, chooserPanel_, ATTACKERS);
    swallowTouches(chooserPanel_->node("bgDetail"));
    swallowTouches(loading_->node("layerBG"));

    list_ = addList<ArenaOpponent>(layout.node("pnlInner"), layout.node("layerList"),
                                   {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](ArenaOpponent& row, const TuiListener& listener) { return newRow(row, listener); };
    list_->onItemEvent = [this](int, ArenaOpponent& row, const TuiEvent& event) {
        // The rows' Challenge buttons make no click of their own.
        if (event.phase == TuiPhase::Ended && event.id == "btnChallenge") askChallenge(row);
    };
    // ServerList does the paging and reaches this window through the callbacks: onLoad shows the
    // page number and raises the loading layer, clear and addRows each take it down.
    pages_ = std::make_unique<ServerList>(
        app, layout,
        ServerList::Options{.key = "arena_list",
                            .method = ConnMethod::GET,
                            .params =
                                [this] {
                                    return Record{{"gc_id", app.mgr_plugin.getGCPlayerID()}, {"ver", app.cfg.ver()}};
                                },
                            .clear =
                                [this] {
                                    list_->clear();
                                    showLoading(false);
                                },
                            .addRows =
                                [this](const List& rows) {
                                    for (const Value& row : rows) list_->add(ArenaOpponent::parse(row));
                                    showLoading(false);
                                },
                            .onLoad =
                                [this](int page) {
                                    tui().label("lblPage").setTextParams({page});
                                    showLoading(true);
                                },
                            .stateLabel = "",
                            .failureToast = "text.connect_failed",
                            .disablesNext = false});
    // Hidden before the first load, because showLoading raises a visible chooser above the loading
    // layer.
    hideChooseHero();
    update(FIRST_PAGE);
}

void PopArenaList::destroy() {
    // The paging goes first, since its callbacks use list_ and the loading layer. The checks below
    // cover a create that threw before the chooser or the list was made.
    pages_.reset();
    if (chooser_) chooser_->clear();
    if (list_) list_->clear(), list_->uninit(), list_->removeSelf();
    tui().tui_removeSelf();
}

void PopArenaList::update(int page) {
    pages_->load(page);
}

TuiPtr PopArenaList::newRow(const ArenaOpponent& opponent, const TuiListener& listener) {
    const TuiPtr row = loadRow(ROW, listener, *list_, ROW_HEIGHT);
    row->label("lblScore").setTextParams({opponent.score});
    showOneLine(row->label("lblName"), opponent.gc_name);
    showFlag(app, row->node("layerFlag"), opponent.country);
    return row;
}

void PopArenaList::askChallenge(const ArenaOpponent& opponent) {
    // Kept in a member because it is sent twice: here with "can_challenge", and again in
    // challenge(), where no row is at hand.
    opp_gc_id_ = opponent.gc_id;
    showLoading(true);
    requestArena(app, lifetime(), "arena_op", {{"op", "can_challenge"}, {"opp_gc_id", opp_gc_id_}},
                 [this](const std::optional<ArenaReply>& reply) { onCanChallenge(reply); });
}

void PopArenaList::onCanChallenge(const std::optional<ArenaReply>& reply) {
    if (!reply) return showLoading(false);
    // The chooser comes over the loading layer, which stays beneath it.
    if (reply->state == MAY_CHALLENGE) return showChooseHero();
    showLoading(false);
    if (reply->msg) tell(*reply->msg);
}

void PopArenaList::showChooseHero() {
    chooserPanel_->isVisible = true;
    chooserPanel_->toFront();
    raiseClose();
    // Later openings stop here: the portraits are in place, and the marks still match the kept
    // choice because each toggle refreshes them.
    if (chooser_->isFilled()) return;
    chooser_->fill();
    updateChoose();
}

void PopArenaList::hideChooseHero() {
    chooserPanel_->isVisible = false;
}

void PopArenaList::updateChoose() {
    chooser_->refresh();
}

void PopArenaList::challenge() {
    // Past this point there are exactly ATTACKERS heroes, so the request carries p1 to p3 without
    // a gap.
    if (!chooser_->isComplete()) return;
    hideChooseHero();
    // The battle places the squad; the heroes stay it whatever the server answers.
    const std::vector<int> attackers = chooser_->arena_team();
    app.mgr_game.setSquad(attackers);
    app.mgr_game.save();
    showLoading(true);
    Record params{{"op", "challenge"}, {"opp_gc_id", opp_gc_id_}};
    // The names count from 1 in the order ticked: heroes 7, 2 and 9 go out as p1=7, p2=2 and p3=9.
    for (std::size_t i = 0; i < attackers.size(); ++i) params.set(fmt::format("p{}", i + 1), attackers[i]);
    requestArena(app, lifetime(), "arena_op", std::move(params),
                 [this](const std::optional<ArenaReply>& reply) { onChallenge(reply); });
}

void PopArenaList::onChallenge(const std::optional<ArenaReply>& reply) {
    if (!reply) {
        showLoading(false);
        return app.mgr_game.showtip("tip.server_failed");
    }
    if (reply->state == FIGHT_OPEN) {
        // Read whole first: a reply that cannot be read comes back as a failure.
        const ArenaFight fight = ArenaFight::parse(*reply);
        // The overlay goes with the scene change; a fight that cannot be built leaves the player here.
        if (!startArenaBattle(app, fight, false)) showLoading(false);
        return;
    }
    // Every other state is a refusal. The chooser was hidden before the request, so the player is
    // back at the list and can press Challenge again.
    showLoading(false);
    if (reply->msg) tell(*reply->msg);
}

void PopArenaList::onPress(std::string_view id, TuiObject& node) {
    if (id == "btnClose") return closeOverlay(app, QUICK_CLOSE_TIME);
    if (id == "btnPrev" || id == "btnNext") return static_cast<void>(pages_->onPress(id));
    // The node is the pressed button itself, from which the picker finds the slot and its hero.
    if (id == "btnSelect") return chooser_->toggle(node);
    if (id == "btnConfirm") return challenge();
}

void PopArenaList::showLoading(bool isShown) {
    loading_->isVisible = isShown;
    if (!isShown) return;
    // The calls go from bottom to top: loading layer, open chooser, Close. In another order Close
    // could end up beneath a layer that takes every touch, and the player could not leave while a
    // request is pending.
    loading_->toFront();
    // Beneath an open chooser.
    if (chooserPanel_->isVisible) chooserPanel_->toFront();
    raiseClose();
}

void PopArenaList::raiseClose() {
    tui().node("btnClose").toFront();
}

}  // namespace gm
