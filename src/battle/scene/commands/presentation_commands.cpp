// What scripts show and play: the log, labels, toasts, the camera, speech, animations and sprites on units.
#include "base/file.h"
#include "battle/scene/commands/command_parts.h"
#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "game/mgr_game.h"

namespace gm::battle_commands {
namespace {

constexpr Color SCRIPT_LOG_COLOR{0.5, 0.5, 0.9, 1};
constexpr Color LABEL_COLOR{1, 1, 0, 1};

// The check has to come before the name reaches the audio manager; a refused name ends the command
// with nothing played.
void playSound(BattleHost& host, Call call) {
    const std::string name = call.text(1);
    // The name becomes part of a path, and must stay among the game's own sounds.
    if (!isSafeRelativePath(name)) fail("the sound \"{}\" lies outside the game's sounds", name);
    host.app().mgr_audio.playSound(name);
}

// The text is looked up by its key alone: values after the key are not filled in, as they are for
// log.
void throwLable(BattleHost& host, Call call) {
    BattleUnit& unit = target(call);
    // dir 1 faces left, and a label drifts left when thrown by -1.
    unit.throwLabel(host.app().mgr_lang.getString(call.text(1)), LABEL_COLOR, -unit.dir);
}

// Parameter 2 is the number of items shown, and 1 when it is left out.
void showtipItem(BattleHost& host, Call call) {
    host.app().mgr_game.showtip(ItemTip{call.text(1), call.optionalInteger(2).value_or(1)});
}

// A name that no unit on the field bears leaves the camera where it is, without an error;
// focusObj, in contrast, fails when its variable holds no unit.
void focusNamed(BattleHost& host, Call call) {
    if (const UnitPtr unit = host.field().getRoleByName(call.text(1))) host.field().focusObj(unit);
}

// Here too a missing speaker is no error: the line is skipped and no speech appears.
void showtalk(BattleHost& host, Call call) {
    if (const UnitPtr unit = host.field().getRoleByName(call.text(1))) host.field().showTalk(unit, call.text(2));
}

/// Shows on the body alone, so that the buffs' replacements do not apply.
void playOnBody(Call call, int loops) {
    // The animation is chosen first and then started; changeAni repeats it forever, playAni shows
    // it once.
    RoleSprite& body = *target(call).role;
    body.setAnimation(call.text(1));
    body.play(loops);
}

// The hook is tested by hand instead of through target, so a run without a target skips the effect
// where other commands would fail. Each offset defaults to 0 by itself, so x can be given without
// y.
void appendEffect(Call call) {
    const HookContext* hook = hookOf(call);
    if (!hook || !hook->target) return;
    const Point offset{call.has(2) ? call.number(2) : 0, call.has(3) ? call.number(3) : 0};
    hook->target->addEffect({.animation = call.text(1), .offset = offset, .toBack = call.flag(4)});
}

/// A coordinate, or a text that ends in "width" or "height" for the size of the hook's target, negated after a "-".
double sizedCoordinate(Call call, int position) {
    // A coordinate left out means 0, so a sprite can be appended by its name alone.
    if (!call.has(position)) return 0;
    const Value& given = call.value(position);
    // Plain numbers leave here, since only a text may be read with asText below.
    if (!given.isText()) return call.number(position);
    const std::string& text = given.asText();
    const bool isWidth = text.ends_with("width"), isHeight = text.ends_with("height");
    // A text with neither ending goes to call.number like any other parameter.
    if (!isWidth && !isHeight) return call.number(position);
    // The target is needed only from here on, so plain coordinates also work in a run without a
    // hook.
    const BattleUnit& unit = target(call);
    // The width is that of the sprite, while the height comes from the unit's role data.
    const double size = isWidth ? unit.role->width() : unit.roleData.height;
    // For a sprite 40 wide, "width" gives 40 and "-width" gives -40.
    return text.starts_with('-') ? -size : size;
}

/// The parameters of appendSprite, from the name on.
void appendSpriteOn(BattleUnit& unit, Call call, int namePosition) {
    // All positions count from the name: with the name at 1, x and y are 2 and 3, the flags 4 and
    // 6 and the loops 5. appendSpriteTo has its unit first, which moves each of them up by one.
    const Point at{sizedCoordinate(call, namePosition + 1), sizedCoordinate(call, namePosition + 2)};
    // Without a number of loops the sprite's animation repeats forever.
    const int loops = call.optionalInteger(namePosition + 4).value_or(AnimatedSprite::FOREVER);
    unit.appendSprite(call.text(namePosition), at, call.flag(namePosition + 3), loops, call.flag(namePosition + 5));
}

}  // namespace

// Sprite commands come in pairs: appendSprite and deleteSprite act on the hook's target, while
// appendSpriteTo and deleteSpriteFrom take the unit from the variable in parameter 1 and so also
// work without a hook, as long as no coordinate asks for the target's size.
Commands presentationCommands() {
    using enum Arg;
    return {
        {"playSound", playSound},
        {"log", [](BattleHost& host, Call call) { host.log(langText(host, call, 1), SCRIPT_LOG_COLOR); }, {Text}},
        {"refreshInfoPanel", [](BattleHost& host, Call call) { host.showInfoPanel(target(call).self()); }},
        {"throwLable", throwLable, {Text}},
        {"showtip",
         [](BattleHost& host, Call call) { host.app().mgr_game.showtip(call.text(1), langValues(call, 1)); },
         {Text}},
        {"showtipItem", showtipItem, {Item}},
        {"uiSetText", [](BattleHost& host, Call call) { host.setNodeText(call.text(1), call.text(2)); }},
        {"focus", focusNamed},
        {"focusTo", [](BattleHost& host, Call call) { host.field().focusTo(cellParams(call, 1)); }},
        {"focusObj", [](BattleHost& host, Call call) { host.field().focusObj(unitParam(call, 1).self()); }},
        {"showtalk", showtalk, {Any, Text}},
        {"hidetalk", [](BattleHost& host, Call) { host.field().hideTalk(); }},
        {"changeAni", [](BattleHost&, Call call) { playOnBody(call, AnimatedSprite::FOREVER); }},
        {"playAni", [](BattleHost&, Call call) { playOnBody(call, 1); }},
        {"appendEffect", [](BattleHost&, Call call) { appendEffect(call); }},
        {"appendSprite", [](BattleHost&, Call call) { appendSpriteOn(target(call), call, 1); }},
        {"appendSpriteTo", [](BattleHost&, Call call) { appendSpriteOn(unitParam(call, 1), call, 2); }},
        {"deleteSprite", [](BattleHost&, Call call) { target(call).deleteSprite(call.text(1)); }},
        {"deleteSpriteFrom", [](BattleHost&, Call call) { unitParam(call, 1).deleteSprite(call.text(2)); }},
        {"appendStateIcon", [](BattleHost&, Call call) { target(call).appendStateIcon(call.text(1)); }},
        {"deleteStateIcon", [](BattleHost&, Call call) { target(call).deleteStateIcon(call.text(1)); }},
    };
}

}  // namespace gm::battle_commands
