/*
 * Offers a hero with an upgrade point several stat bonuses and perhaps a skill, and spends the
 * point on the one confirmed. The offer is drawn at random once, in create, and kept in offer_, so
 * what is shown is what is spent. A section's number is the key to it: select stores the number in
 * optionIdx_, and confirm turns it back into a bonus or the skill. Without a point the sections
 * are hidden and the overlay closes by itself.
 */
#include "game/overlays/pop_upgrade.h"

#include "common/mgr_audio.h"
#include "game/mgr_game.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr std::string_view SECTION = "layerSection";
/// A hero with nothing to spend sees the overlay only this long.
constexpr double NOTHING_TO_SPEND_TIME = 100;

}  // namespace

void PopUpgrade::create() {
    app.mgr_audio.playSound("victory");
    loadLayout("pop_upgrade.tui");
    tui().node("layerSelected").isVisible = false;
    // Stays off until select has stored a section.
    tui().button("btnConfirm").setEnabledAni(false);
    const std::optional<RoleData> hero = app.mgr_game.getRole(roleSid_);
    if (!hero || hero->upgrade_point <= 0) {
        // Presses are ignored while the timer runs, so the overlay isn't closed twice.
        isClosing_ = true;
        for (int index = 1; index <= SKILL_SECTION; ++index) section(index).isVisible = false;
        app.timers.after(lifetime(), NOTHING_TO_SPEND_TIME, [this] { closeOverlay(app); });
        return;
    }

    role_ = newRoleSpriteIfDrawable(app, *hero, {.helmet = HelmetRule::OptionOnly});
    if (role_) {
        tui().node("layerRole").insert(role_);
        role_->setAnimation("victory");
        role_->play();
    }
    tui().label("lblDesc").setTextParams({app.mgr_game.getRoleName(*hero)});
    showOffer(*hero);
}

void PopUpgrade::destroy() {
    if (role_) role_->clear();
}

void PopUpgrade::onPress(std::string_view id, TuiObject& node) {
    if (isClosing_) return;
    if (id == "btnClose") return close();
    if (id == "btnConfirm") return confirm();
    if (id == "btnSelected") {
        for (int index = 1; index <= SKILL_SECTION; ++index) {
            if (section(index).tui_all("btnSelected").get() == &node) return select(index);
        }
    }
}

void PopUpgrade::showOffer(const RoleData& hero) {
    offer_ = upgradeOffer(hero, app.mgr_game, app.random);
    for (int index = 1; index <= STAT_OFFERS; ++index) {
        TuiObject& tile = section(index);
        // Sections beyond the offer are hidden, so a visible one has its bonus at index - 1:
        // section 1 shows stats[0].
        tile.isVisible = index <= static_cast<int>(offer_.stats.size());
        if (!tile.isVisible) continue;
        const Amounts::Entry& bonus = offer_.stats[index - 1];
        tile.node("layerIcon").insert(app.mgr_game.newItemSprite(propertyStyle(bonus.name).icon));
        tile.label("lblCaption").setText(upgradeCaption(text("caption." + bonus.name), bonus));
    }
    TuiObject& skillTile = section(SKILL_SECTION);
    skillTile.isVisible = offer_.skill.has_value();
    // The skill section was hidden just above, and there is no id to look up.
    if (!offer_.skill) return;
    if (const SkillRecord* skill = app.mgr_game.skillData.find(*offer_.skill))
        skillTile.node("layerIcon").insert(app.mgr_game.newItemSprite(skill->icon));
    skillTile.label("lblCaption").setTextParams({text("skill." + *offer_.skill + ".name")});
}

TuiObject& PopUpgrade::section(int index) const {
    return tui().node(std::string(SECTION) + std::to_string(index));
}

void PopUpgrade::select(int index) {
    optionIdx_ = index;
    TuiObject& chosen = section(index);
    TuiObject& frame = tui().node("layerSelected");
    // Turns the section's centre into content coordinates and then into those of the frame's
    // parent, since the two needn't share a parent.
    frame.moveTo(frame.parent()->contentToLocal(chosen.localToContent(chosen.boxCentre())));
    frame.isVisible = true;
    tui().button("btnConfirm").setEnabledAni(true);
}

void PopUpgrade::confirm() {
    if (optionIdx_ < 1) return;
    // Relies on hidden sections not being selectable: the skill is dereferenced and the stats are
    // indexed without another test.
    const UpgradeChoice choice =
        optionIdx_ == SKILL_SECTION ? UpgradeChoice(*offer_.skill) : UpgradeChoice(offer_.stats[optionIdx_ - 1]);
    switch (spendUpgradePoint(app.mgr_game, roleSid_, choice)) {
        // The overlay stays open with the choice kept, so another section can be tried. NoPoint
        // closes it, since nothing could be spent any more.
        case UpgradeResult::NoEmblem: return app.mgr_game.showtip("tip.not_enough_emblem");
        case UpgradeResult::NoPoint: return close();
        case UpgradeResult::Spent: break;
    }
    // Reached only after the point is spent, because only then has the hero changed.
    updateRoster(app);
    close();
}

void PopUpgrade::close() {
    isClosing_ = true;
    closeOverlay(app);
}

}  // namespace gm
