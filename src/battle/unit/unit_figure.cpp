/*
 * Builds a unit's picture as a small node tree and changes it on request. The constructor stacks a
 * group for effects behind, the body, a group for effects in front, and the health bar, which also
 * carries the attribute and state icons. Later calls each touch one of these parts, so effects,
 * icons and the body's motion do not disturb one another. The glow and the flinch run on through
 * the app's tweens after the call returns, and hold the body weakly because the figure may go
 * first.
 */
#include "battle/unit/unit_figure.h"

#include "common/ui/mgr_tui.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "platform/tweens.h"

namespace gm {
namespace {

constexpr std::string_view PLAYER_BAR = "ui_player_hp.tui", ENEMY_BAR = "ui_enemy_hp.tui",
                           ELITE_BAR = "ui_enemy_hp2.tui";
constexpr double DEFAULT_BAR_HEIGHT = 40;
constexpr double BAR_GAP = 2;
constexpr double STATE_ICON_SPACING = 12;
constexpr double EFFECT_WIDTH = 260;
constexpr std::string_view GRAYSCALE = "filter.grayscale", BLOOM = "filter.bloom";
/// The struck body glows for a moment: its colours are added to what lies behind it.
constexpr Color BLOOM_TINT{1, 0.85, 0.7, 1};
constexpr double BLOOM_TIME = 140;
constexpr double RECOIL_DISTANCE = 3, RECOIL_OUT_TIME = 60, RECOIL_BACK_TIME = 140;

TuiPtr loadHpBar(App& app, const RoleData& roleData, Side side) {
    // The side is asked first, so an elite on the player's side still gets the player's bar.
    const std::string_view layout = side == Side::Player ? PLAYER_BAR : roleData.isElite ? ELITE_BAR : ENEMY_BAR;
    return app.mgr_tui.load(std::string(layout));
}

RoleSpritePtr newBody(App& app, const RoleData& roleData) {
    RoleSpritePtr body = newRoleSprite(app, roleData, {.size = roleData.asprite_rect});
    body->setAnimation("stand");
    body->play(AnimatedSprite::FOREVER);
    body->moveTo({0, STAGE_ROLE_OFFY});
    body->setScale(roleData.scale * ROLE_SCALE);
    return body;
}

}  // namespace

UnitFigure::UnitFigure(App& app, const RoleData& roleData, Side side)
    : role(newBody(app, roleData)), app_(app), pbHP_(*loadHpBar(app, roleData, side), ProgressBar::Mode::Percent) {
    // The order of insertion sets the depth: whatever is added later is drawn over what came
    // before.
    backEffects_ = add<Group>();
    insert(role);
    effects_ = add<Group>();

    TuiObject& bar = pbHP_.node();
    // A height of 0 or less counts as missing and becomes 40. The bar then sits 2 above the scaled
    // body, upwards being negative.
    const double height = roleData.height > 0 ? roleData.height : DEFAULT_BAR_HEIGHT;
    bar.moveTo({0, -height * ROLE_SCALE - BAR_GAP});
    bar.setScale(ROLE_SCALE);
    insert(bar.handle<Node>());
    showAttribute(roleData.attribute);
}

void UnitFigure::setDir(Facing facing) {
    dir = facing == Facing::Left ? 1 : -1;
    role->setDir(facing);
}

void UnitFigure::addEffect(const Effect& effect) {
    playEffect(app_, effect.toBack ? *backEffects_ : *effects_, effect, {EFFECT_WIDTH, SpriteFactory::DEFAULT_SIDE});
}

void UnitFigure::appendSprite(const std::string& name, Point at, bool dirLocked, int loops, bool toBack) {
    role->appendSprite(name, at, dirLocked, loops, toBack);
}

void UnitFigure::appendStateIcon(const std::string& icon) {
    const ItemSpritePtr sprite = app_.mgr_game.newSheetSprite(icon);
    if (!sprite) return;
    // deleteStateIcon finds the sprite by this id. The same icon added twice gives two sprites,
    // and one delete removes both.
    sprite->id = icon;
    pbHP_.node().node("layerBuff").insert(sprite);
    stateIcons_.push_back(sprite);
    layOutStateIcons();
}

void UnitFigure::deleteStateIcon(std::string_view icon) {
    // The predicate also takes the sprite out of the bar, so the list and the node tree lose it
    // together.
    std::erase_if(stateIcons_, [icon](const NodePtr& sprite) {
        if (sprite->id != icon) return false;
        sprite->removeSelf();
        return true;
    });
    layOutStateIcons();
}

void UnitFigure::layOutStateIcons() {
    // Three icons stand at 0, 12 and 24; when the middle one goes, the last moves from 24 to 12
    // and closes the gap.
    for (std::size_t position = 0; position < stateIcons_.size(); ++position) {
        stateIcons_[position]->moveTo({static_cast<double>(position) * STATE_ICON_SPACING, 0});
    }
}

void UnitFigure::setEffect(const std::string& name) {
    role->setEffect(name);
    role->isGrey = name == GRAYSCALE;
    AnimatedSprite& body = *role->sprite;
    // Any other effect drops the tint at once, so no glow is left under the new look.
    if (name != BLOOM) {
        body.setFillColor(BlendMode::Normal, Color{});
        return;
    }
    body.setFillColor(BlendMode::Add, BLOOM_TINT);
    const std::weak_ptr<RoleSprite> weakRole = role;
    // When the time is up only the fill colour is reset; the effect name given to the role stays
    // as it was set.
    app_.tweens.everyFrame(
        body, [](double elapsed) { return elapsed < BLOOM_TIME; },
        [weakRole] {
            if (const RoleSpritePtr glowing = weakRole.lock())
                glowing->sprite->setFillColor(BlendMode::Normal, Color{});
        });
}

void UnitFigure::recoil() {
    // A blow during a flinch starts afresh from 0; otherwise the offsets of the two would mix.
    // Facing left, dir is 1, so the body goes to x = 3 in 60 and back to 0 in 140.
    app_.tweens.cancel(*role);
    role->x = 0;
    const std::weak_ptr<RoleSprite> weakRole = role;
    Tweens& tweens = app_.tweens;
    tweens.to(*role, {.time = RECOIL_OUT_TIME,
                      .x = RECOIL_DISTANCE * dir,
                      .transition = Easing::OutQuad,
                      .onComplete = [weakRole, &tweens] {
                          if (const RoleSpritePtr body = weakRole.lock()) {
                              tweens.to(*body, {.time = RECOIL_BACK_TIME, .x = 0, .transition = Easing::InOutSine});
                          }
                      }});
}

void UnitFigure::showHP(double hp, double maxHp) {
    pbHP_.setProgress(hp, maxHp);
    // Raises the bar above siblings that were added or raised since.
    pbHP_.node().toFront();
}

void UnitFigure::showAttribute(std::string_view attribute) {
    TuiObject& holder = pbHP_.node().node("layerAttribute");
    // Emptied first, so at most one icon shows; an attribute without a sheet sprite leaves the
    // holder empty.
    holder.removeChildren();
    if (const ItemSpritePtr icon = app_.mgr_game.newSheetSprite("icon_attribute_" + std::string(attribute))) {
        holder.insert(icon);
    }
}

void UnitFigure::clearFigure() {
    // The bar and its state icons are left alone.
    effects_->removeChildren();
    backEffects_->removeChildren();
    role->clear();
}

}  // namespace gm
