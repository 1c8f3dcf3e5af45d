/*
 * Leads from a grid of career tiles to a candidate area that is filled by spinning it. The chosen
 * career stays in careerId_, and each spin hands it to mgr_game, which holds the list of
 * candidates; drawing and hiring both read that list back, so the number of a tile is what links
 * the hero shown to the hero hired. The flags isSpinning_ and isClosing_ decide which presses
 * count. A successful hire closes the overlay, while a refused one leaves it open with a tip.
 */
#include "game/overlays/pop_recruit.h"

#include <cmath>

#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "game/mgr_game.h"
#include "game/overlays/recruiting.h"
#include "game/roles/role_formulas.h"

namespace gm {
namespace {

constexpr std::string_view TILE_PREFIX = "layer_";
constexpr std::string_view HERO_TILE = "layerHero";
constexpr std::string_view CAREER_BACKGROUND = "career_bg";
constexpr std::string_view ATTRIBUTE_ICON = "icon_s_";

constexpr double SPIN_TIME = 400;
// In degrees, 540 is one and a half turns and 720 is two. The area is upside down at its smallest
// and upright at the end, so setting the rotation back to 0 afterwards can't be seen.
constexpr double SPIN_HALF_TURN = 540;
constexpr double SPIN_WHOLE_TURN = 720;
// Serves as scale and as alpha. The candidates are exchanged at this point, where the area is too
// small and faint for the change to show.
constexpr double SPIN_SMALLEST = 0.1;

std::string careerName(App& app, std::string_view careerId) {
    return app.mgr_lang.getString("career." + std::string(careerId));
}

/// The tile that a career button stands on.
std::string careerOfButton(const TuiObject& button) {
    // The search starts above the button and ends at the nearest ancestor with the prefix. Without
    // one the result is empty, which chooseCareer ignores.
    for (TuiPtr above = button.parent_obj(); above; above = above->parent_obj()) {
        if (above->id.starts_with(TILE_PREFIX)) return getSuffix(above->id, TILE_PREFIX);
    }
    return "";
}

void greyIcons(TuiObject& layer, bool isGrey) {
    for (const NodePtr& icon : layer.children()) icon->isGrey = isGrey;
}

}  // namespace

void PopRecruit::create() {
    loadLayout("pop_recruit.tui");
    showCareers();
}

void PopRecruit::destroy() {
    // The sprites are cleared before the list lets go of them, here as in fillCandidates.
    for (const RoleSpritePtr& role : roleList_) role->clear();
    roleList_.clear();
}

void PopRecruit::onPress(std::string_view id, TuiObject& node) {
    if (isClosing_) return;
    if (id == "btnClose") return close();
    // Stands after the test for btnClose, so this flag holds back the other buttons only; during a
    // spin the close button is held back by enableButtons.
    if (isSpinning_) return;
    if (id == "btnCareer") return chooseCareer(careerOfButton(node));
    if (id == "btnRefresh") return spin();
    if (id == "btnSelect") {
        for (int candidate = 1; candidate <= CANDIDATES; ++candidate) {
            const TuiPtr tile = tui().tui_all(std::string(HERO_TILE) + std::to_string(candidate));
            // The select buttons of all tiles share one id, so the pressed one is found by
            // comparing the object itself.
            if (tile && tile->tui_all("btnSelect").get() == &node) return hire(candidate);
        }
    }
}

void PopRecruit::showCareers() {
    tui().node("layerCareer").isVisible = true;
    tui().node("layerMain").isVisible = false;
    tui().node("layerRefresh").isVisible = false;
    app.mgr_game.updateHud(tui().node("layerHud"));

    tui().node("layerCareer").tui_begin_with(TILE_PREFIX, [this](TuiObject& tile) {
        const std::string careerId = getSuffix(tile.id, TILE_PREFIX);
        const CareerRecord* career = app.mgr_game.careerData.find(careerId);
        // The tile's id names its career. A tile whose career has no record is hidden and left as
        // it is.
        tile.isVisible = career != nullptr;
        if (!career) return;

        TuiObject& icons = tile.node("layerIcon");
        icons.removeChildren();
        icons.insert(app.mgr_game.newItemSprite(CAREER_BACKGROUND));
        icons.insert(app.mgr_game.newItemSprite(career->icon));
        const CareerChoice choice = careerChoice(app.mgr_game, careerId);
        // Open shows the button, Locked shows the lock, and Recruited shows neither but changes
        // the caption. Icons are grey in both cases that can't be chosen.
        tile.node("sprLocked").isVisible = choice == CareerChoice::Locked;
        tile.node("btnCareer").isVisible = choice == CareerChoice::Open;
        greyIcons(icons, choice != CareerChoice::Open);
        tile.label("lblCaption")
            .setText(choice == CareerChoice::Recruited ? text("caption.recruited") : careerName(app, careerId));
    });
}

void PopRecruit::chooseCareer(const std::string& careerId) {
    if (careerId.empty()) return;
    careerId_ = careerId;
    tui().node("layerCareer").isVisible = false;
    tui().node("layerMain").isVisible = true;
    tui().node("layerRefresh").isVisible = true;
    // The first spin also makes the first candidates, so there is no separate fill for opening the
    // area.
    spin();
}

void PopRecruit::spin() {
    isSpinning_ = true;
    enableButtons(false);
    TuiObject& area = tui().node("layerMain");
    area.rotation = 0;
    // Two legs of 400 each. The callbacks hold area by reference and use this object, so the
    // layout has to outlast the chain.
    trans_ = app.transitionSP.to(area,
                                 {{.time = SPIN_TIME,
                                   .xScale = SPIN_SMALLEST,
                                   .yScale = SPIN_SMALLEST,
                                   .rotation = SPIN_HALF_TURN,
                                   .alpha = SPIN_SMALLEST},
                                  {.time = SPIN_TIME,
                                   .xScale = 1,
                                   .yScale = 1,
                                   .rotation = SPIN_WHOLE_TURN,
                                   .alpha = 1,
                                   .onStart =
                                       [this] {
                                           // Cleared first, so that genRecruitList starts without
                                           // the candidates of the last spin.
                                           app.mgr_game.clearRecruitList();
                                           fillCandidates();
                                       }}},
                                 [this, &area] {
                                     // The next spin aims at the same angles again, so it has to
                                     // start from 0 and not from 720.
                                     area.rotation = 0;
                                     isSpinning_ = false;
                                     enableButtons(true);
                                 });
}

void PopRecruit::fillCandidates() {
    app.mgr_game.genRecruitList(careerId_);
    const std::vector<RoleData> candidates = app.mgr_game.recruitList();
    for (const RoleSpritePtr& role : roleList_) role->clear();
    roleList_.clear();
    for (int index = 1; index <= CANDIDATES; ++index) {
        TuiObject& tile = tui().node(std::string(HERO_TILE) + std::to_string(index));
        // Tiles count from 1 and the list from 0: with two candidates, tile 2 shows candidates[1]
        // and tile 3 is hidden.
        tile.isVisible = index <= static_cast<int>(candidates.size());
        if (tile.isVisible) showCandidate(tile, candidates[index - 1]);
    }
    app.mgr_game.save();
    app.mgr_game.updateHud(tui().node("layerHud"));
}

void PopRecruit::showCandidate(TuiObject& tile, const RoleData& candidate) {
    app.mgr_game.showRoleName(tile.label("lblName"), candidate);
    tile.label("lblCareer").setText(careerName(app, candidate.id));

    TuiObject& stand = tile.node("layerRole");
    stand.removeChildren();
    // A candidate that can't be drawn still gets its name, price and attribute. One that can is
    // also kept in roleList_, through which the next fill or destroy clears it.
    if (const RoleSpritePtr role = newRoleSpriteIfDrawable(app, candidate, {.helmet = HelmetRule::OptionOnly})) {
        stand.insert(role);
        role->setAnimation("move");
        role->play();
        roleList_.push_back(role);
    }

    TuiObject& attribute = tile.node("layerAttribute");
    attribute.removeChildren();
    attribute.insert(app.mgr_game.newItemSprite(std::string(ATTRIBUTE_ICON) + candidate.attribute));

    const double price = hireCost(app.mgr_game, candidate);
    // Coins are counted whole, so a price with a fraction asks for the next whole coin.
    tile.label("lblPrice").setText(formatNumber(std::ceil(price)));
    // Decided by the price before rounding: 0.4 is shown as 1 and isn't free.
    tile.node("layerPrice").isVisible = price > 0;
    tile.node("lblFree").isVisible = price <= 0;
    tile.label("lblLevel").setTextParams({std::min(MAX_LEVEL, candidate.level)});
    tile.node("lblBeat").isVisible = candidate.sid.has_value();
}

void PopRecruit::hire(int candidate) {
    // This copy keeps hero valid for the tip below, even if hiring changes the list in mgr_game.
    const std::vector<RoleData> candidates = app.mgr_game.recruitList();
    if (candidate > static_cast<int>(candidates.size())) return;
    const RoleData& hero = candidates[candidate - 1];
    switch (hireCandidate(app.mgr_game, hero)) {
        case HireResult::TeamFull: return app.mgr_game.showtip("tip.team_is_full");
        case HireResult::TooPoor: return app.mgr_game.showtip("tip.no_enough_coin");
        case HireResult::Hired: break;
    }
    app.mgr_game.updateHud(tui().node("layerHud"));
    app.mgr_game.showtip("tip.role_hired",
                         {std::min(MAX_LEVEL, hero.level), careerName(app, hero.id), app.mgr_game.getRoleName(hero)});
    updateRoster(app);
    close();
}

// Covers only these two buttons; presses on the select buttons are dropped by isSpinning_ in
// onPress.
void PopRecruit::enableButtons(bool isEnabled) {
    tui().button("btnRefresh").setEnabled(isEnabled);
    tui().button("btnClose").setEnabled(isEnabled);
}

void PopRecruit::close() {
    // Set before closing starts, so that a press arriving in between can't close or hire a second
    // time.
    isClosing_ = true;
    closeOverlay(app);
}

}  // namespace gm
