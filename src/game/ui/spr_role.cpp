/*
 * Builds a role's picture as a group that holds a shadow, an animated body and any appended
 * sprites. newRoleSprite picks the body's data, constructs the group and calls dress, which puts
 * modules on the body and then fills ani, the table of animation variants. setAnimation looks in
 * that table first, so what dress stored there decides which animation a name plays. Facing is a
 * mirror of the whole group, which direction-locked sprites undo for themselves. Missing pictures
 * or data throw, and only newRoleSpriteIfDrawable turns that into a null result.
 */
#include "game/ui/spr_role.h"

#include <cmath>

#include "base/random.h"
#include "common/log.h"
#include "common/mgr_res.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr const char* SHADOW_IMAGE = "images/shadow.png";
constexpr double SHADOW_ALPHA = 0.5;
/// The shadow's width as a share of the sprite's.
constexpr double SHADOW_WIDTH_SHARE = 0.33;
constexpr std::string_view HAT_SLOT = "hat";
/// An item's stand and move fields with this ending hold the poses of careers that wield a two-handed weapon in one
/// hand.
constexpr std::string_view ONE_HAND_SUFFIX = "_one_hand";

/// Sprite data files are named by outside records, from the server too: only plain names may reach the file system.
bool isPlainSpriteName(std::string_view name) {
    // Explicit ranges do not depend on the locale, as std::isalnum would. Dots and slashes fail,
    // so "../x" cannot leave the data folder.
    const auto isAllowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    // all_of is true for an empty range, so an empty name needs its own check.
    return !name.empty() && std::ranges::all_of(name, isAllowed);
}

}  // namespace

RoleSprite::RoleSprite(App& app, SpriteDataPtr data, std::optional<Size> size) : app_(app) {
    const Size side = size.value_or(Size{SpriteFactory::DEFAULT_SIDE, SpriteFactory::DEFAULT_SIDE});
    shadowSprite = app.mgr_res.newImage(SHADOW_IMAGE);
    if (!shadowSprite) fail("{}: the shadow picture is missing", SHADOW_IMAGE);
    shadowSprite->alpha = SHADOW_ALPHA;
    // A side of 100 gives a shadow 33 wide: a picture of 66 would be scaled by 0.5. The width
    // check keeps the division from a zero. Without a size the picture keeps its own scale.
    if (size && shadowSprite->width() > 0)
        shadowSprite->setScale(side.width * SHADOW_WIDTH_SHARE / shadowSprite->width());
    insert(shadowSprite);

    sprite = app.asprite.newSprite(data ? std::move(data) : app.mgr_game.playerSpriteData, side.width, side.height);
    if (!sprite) fail("role sprite: there is no sprite data");
    insert(sprite);
}

void RoleSprite::dress(const RoleData& role, HelmetRule helmet) {
    // The plain look goes on first, so that parts set by an earlier dress and not named by this
    // role or its equipment return to it. Later layers win: plain, then the role's model, then
    // equipment.
    if (role.isHumanoid()) setModel(app_.mgr_game.roleLooks.plain);
    setModel(role.model);
    if (role.isHumanoid()) {
        const bool isOptionOn = app_.mgr_game.getBool("helmet_visible");
        // With the option on and the role's flag off, RoleAndOption hides the hat and OptionOnly
        // shows it; Always asks neither.
        const bool isVisible =
            helmet == HelmetRule::Always || (isOptionOn && (helmet == HelmetRule::OptionOnly || role.helmet_visible));
        setModelByEquipment(role.equipment, isVisible);
    }
    setAniByPlayerData(role);
}

void RoleSprite::setModel(const RoleModel& model) {
    for (const auto& [part, module] : model) sprite->replaceModuleByName(part, module);
}

void RoleSprite::setModelByEquipment(const Equipment& equipment, bool isHelmetVisible) {
    for (const auto& [slot, key] : equipment) {
        // A skipped slot leaves its parts as the earlier layers set them.
        if (key.empty() || (slot == HAT_SLOT && !isHelmetVisible)) continue;
        if (const ItemPtr item = app_.mgr_game.getItemData(key)) setModel(item->model);
    }
}

void RoleSprite::setAniByPlayerData(const RoleData& role) {
    // The role's own sets go in first, because an item's set of the same name replaces them below.
    for (const auto& [name, variants] : role.ani) ani[name] = variants;
    if (!role.allow_equipment_skill) return;
    for (const auto& [slot, key] : role.equipment) {
        if (key.empty()) continue;
        const ItemPtr item = app_.mgr_game.getItemData(key);
        if (!item) continue;
        for (const auto& [name, variants] : item->ani) {
            // An item's empty set must not wipe out the role's own variants.
            if (variants.empty()) continue;
            const bool isHeldInOneHand = (name == "stand" || name == "move") && role.ignore_two_hand_equipment;
            if (!isHeldInOneHand) {
                ani[name] = variants;
                continue;
            }
            // The item's own field of that pose for one hand; without one the role plays the pose by its name.
            const auto oneHand = item->ani.find(name + std::string(ONE_HAND_SUFFIX));
            ani[name] = oneHand == item->ani.end() ? Names{} : oneHand->second;
        }
    }
}

bool RoleSprite::setAnimation(std::string_view name) {
    const auto variants = ani.find(name);
    // An empty set counts as none, which also covers a one-handed pose that the item lacks; pick
    // thus gets at least one variant.
    if (variants == ani.end() || variants->second.empty()) return sprite->setAnimation(name);
    return sprite->setAnimation(app_.random.pick(variants->second));
}

bool RoleSprite::play(int loops, std::function<void()> onDone) {
    return sprite->play(loops, std::move(onDone));
}

void RoleSprite::showPortrait() {
    shadowSprite->isVisible = false;
    setAnimation("portrait");
    play(1);
}

void RoleSprite::setDir(Facing dir) {
    if (dir == dir_) return;
    dir_ = dir;
    // Taking the absolute value first keeps the size and makes the sign depend on dir alone: 0.5
    // becomes -0.5 to the left and 0.5 again to the right.
    xScale = dir == Facing::Left ? -std::abs(xScale) : std::abs(xScale);
    turnLockedSprites();
}

void RoleSprite::turnLockedSprites() {
    // The group's mirror is undone by the sprite's own, so that it faces the same way on the screen.
    for (const Appended& appended : spriteList_) {
        if (!appended.dirLocked) continue;
        const double size = std::abs(appended.sprite->xScale);
        appended.sprite->xScale = dir_ == Facing::Left ? -size : size;
    }
}

void RoleSprite::setEffect(std::string name) {
    lastEffectName = effectName;
    // The body must get the name before the move below takes its text away.
    sprite->setEffect(name);
    effectName = std::move(name);
}

AnimatedSpritePtr RoleSprite::appendSprite(const std::string& name, Point at, bool dirLocked, int loops, bool toBack) {
    const AnimatedSpritePtr appended = app_.asprite.newSprite(app_.mgr_game.commonSpriteData);
    if (!appended) fail("role sprite: the common sprite data is not loaded");
    appended->setAnimation(name);
    appended->play(loops);
    appended->moveTo(at);
    if (toBack) {
        // Index 0 lies behind the shadow as well as the body.
        insert(0, appended);
    } else {
        insert(appended);
    }
    spriteList_.push_back({name, appended, dirLocked});
    // A locked sprite added while the role faces left needs its mirror now, since setDir does
    // nothing until the direction changes.
    turnLockedSprites();
    return appended;
}

void RoleSprite::deleteSprite(std::string_view name) {
    // The predicate runs once for each entry, so display and list lose the same sprites together.
    std::erase_if(spriteList_, [name](const Appended& appended) {
        if (appended.name != name) return false;
        appended.sprite->removeSelf();
        return true;
    });
}

// Takes out the parts but leaves the group itself in its parent; the caller removes that with
// removeSelf.
void RoleSprite::clear() {
    for (const Appended& appended : spriteList_) appended.sprite->removeSelf();
    spriteList_.clear();
    shadowSprite->removeSelf();
    sprite->removeSelf();
}

RoleSpritePtr newRoleSprite(App& app, const RoleData& role, const RoleSpriteOptions& options) {
    SpriteDataPtr data;
    if (!role.isHumanoid()) {
        const std::string path = "dat/" + role.sprite + ".jsn";
        // The check comes before the path is opened; until then the path only serves the message.
        if (!isPlainSpriteName(role.sprite)) fail("{}: no such sprite data file", path);
        data = app.asprite.newSpriteData(path);
    }
    auto roleSprite = std::make_shared<RoleSprite>(app, std::move(data), options.size);
    roleSprite->dress(role, options.helmet);
    return roleSprite;
}

RoleSpritePtr newRoleSpriteIfDrawable(App& app, const RoleData& role, const RoleSpriteOptions& options) {
    try {
        return newRoleSprite(app, role, options);
    } catch (const Error& error) {
        app.log.error("no picture of the role", error.what());
        return nullptr;
    }
}

}  // namespace gm
