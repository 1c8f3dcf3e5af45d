// The picture of one role: a shadow, an animated body that shows look and equipment, and small sprites around it.
#pragma once

#include "common/ui/asprite.h"
#include "game/roles/role_data.h"
#include "game/roles/role_looks.h"

namespace gm {

struct App;

enum class Facing { Right, Left };

/// Who decides whether a hat shows: the hero's own flag together with the player's option, the option alone, or nobody.
enum class HelmetRule { RoleAndOption, OptionOnly, Always };

/// Removing it from the display stops all its animations.
class RoleSprite : public Group {
public:
    /// Without data the body is the humanoid one. A size also scales the shadow.
    explicit RoleSprite(App& app, SpriteDataPtr data = nullptr, std::optional<Size> size = {});

    ImagePtr shadowSprite;
    AnimatedSpritePtr sprite;
    AnimationSets ani;
    std::string effectName, lastEffectName;

    /// Puts on the role's look, then its equipment, and takes over its animation sets. May be repeated.
    void dress(const RoleData& role, HelmetRule helmet = HelmetRule::RoleAndOption);
    /// Modules that the sprite data lacks are ignored.
    void setModel(const RoleModel& model);
    void setModelByString(std::string_view text) { setModel(parseNameMap(text)); }
    void setModelByEquipment(const Equipment& equipment, bool isHelmetVisible);
    void setAniByPlayerData(const RoleData& role);

    /// One variant of the set of that name, or else the animation of that name. False when nothing changed.
    bool setAnimation(std::string_view name);
    /// False, and no onDone, when the body has no animation.
    bool play(int loops = AnimatedSprite::FOREVER, std::function<void()> onDone = {});
    void pause() { sprite->pause(); }
    void resume() { sprite->resume(); }
    /// The still bust, without a shadow.
    void showPortrait();

    Facing dir() const { return dir_; }
    void setDir(Facing dir);
    void setEffect(std::string name);
    void setFillColor(BlendMode mode, Color color) { sprite->setFillColor(mode, color); }

    /// An animation of the common sprite data. One that is dirLocked looks the same whichever way the role faces.
    AnimatedSpritePtr appendSprite(const std::string& name, Point at, bool dirLocked = false,
                                   int loops = AnimatedSprite::FOREVER, bool toBack = false);
    /// Removes every appended sprite of that name.
    void deleteSprite(std::string_view name);
    void clear();

private:
    struct Appended {
        std::string name;
        AnimatedSpritePtr sprite;
        bool dirLocked = false;
    };

    void turnLockedSprites();

    App& app_;
    Facing dir_ = Facing::Right;
    std::vector<Appended> spriteList_;
};
using RoleSpritePtr = std::shared_ptr<RoleSprite>;

struct RoleSpriteOptions {
    std::optional<Size> size;
    HelmetRule helmet = HelmetRule::RoleAndOption;
};

/// The role's own body, dressed and waiting for an animation. Throws when its sprite data file does not exist.
RoleSpritePtr newRoleSprite(App& app, const RoleData& role, const RoleSpriteOptions& options = {});
/// As newRoleSprite, but a role whose sprite data file this version lacks, such as one of a newer career or from the
/// server, gets no picture: null, and the reason goes to the log. Screens show the rest of the role anyway.
RoleSpritePtr newRoleSpriteIfDrawable(App& app, const RoleData& role, const RoleSpriteOptions& options = {});

}  // namespace gm
