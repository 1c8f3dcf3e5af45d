/*
 * Turns the text fields of data rows into typed records for skills, buffs, gears, formations and
 * endless waves. Each parse function builds its record field by field, while the helpers before
 * them take apart compound texts such as pairs, phases and points. Where a call gives a default,
 * an absent field takes it; a malformed compound text goes to fields.reject with the field's name.
 * Formations go a step further: their three points are expanded into turned and mirrored layouts
 * during parsing.
 */
#include "game/data/battle_records.h"

#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "common/pair_list.h"
#include "common/text_utils.h"

namespace gm {
namespace {

// The names may be combined: friend and blank together set both flags. Order and repeats make no
// difference, and an unknown name is rejected rather than skipped.
TargetStyle readTargetStyle(const Fields& fields, std::string_view name) {
    TargetStyle style;
    for (const std::string& side : readNames(fields, name)) {
        if (side == "friend") {
            style.friends = true;
        } else if (side == "enemy") {
            style.enemies = true;
        } else if (side == "blank") {
            style.blank = true;
        } else {
            fields.reject(name, fmt::format("\"{}\" is none of friend, enemy and blank", side));
        }
    }
    return style;
}

// A phase that the text does not name becomes an empty string; a key other than these four is
// ignored.
CastPhases readPhases(const Fields& fields, std::string_view name) {
    const NameMap phases = readNameMap(fields, name);
    const auto phase = [&](std::string_view key) {
        const auto found = phases.find(key);
        return found == phases.end() ? std::string() : found->second;
    };
    return {
        .pre = phase("pre"), .attack = phase("attack"), .attack_end = phase("attack_end"), .target = phase("target")};
}

std::vector<HpCondition> readHpConditions(const Fields& fields) {
    std::vector<HpCondition> conditions;
    for (const std::string& item : readNames(fields, "target_hp_condition")) {
        const Names parts = splitAt(item, '#');
        // "low#30" gives the condition low with 30. A text that does not split into two parts, or
        // has no number after the '#', leaves percent empty; reading *percent below relies on
        // reject not returning.
        const auto percent = parts.size() == 2 ? parseNumber(parts[1]) : std::nullopt;
        if (!percent) fields.reject("target_hp_condition", fmt::format("\"{}\" is not condition#percent", item));
        conditions.push_back({std::string(trimStr(parts[0])), *percent});
    }
    return conditions;
}

// Empty when the pair holds no number, so that callers choose: readProjectile puts in a default,
// readEffect keeps the gap.
std::optional<double> numberIn(const Record& pairs, std::string_view name) {
    return pairs[name].toNumber();
}

// An empty text means no projectile, which is allowed; a text with pairs in it must give img or
// spr.
std::optional<Projectile> readProjectile(const Fields& fields) {
    const Record pairs = readPairs(fields, "traj_obj");
    if (pairs.empty()) return {};
    Projectile projectile{.img = pairs["img"].toText(), .spr = pairs["spr"].toText()};
    if (projectile.img.empty() && projectile.spr.empty()) fields.reject("traj_obj", "names neither img nor spr");
    projectile.offx = numberIn(pairs, "offx").value_or(0);
    projectile.offy = numberIn(pairs, "offy").value_or(0);
    projectile.rotate = testValue(pairs["rotate"]);
    // Falling back to the member's present value keeps the default in the Projectile type itself,
    // the one place to change it.
    projectile.rotate_angle = numberIn(pairs, "rotate_angle").value_or(projectile.rotate_angle);
    projectile.time = numberIn(pairs, "time").value_or(projectile.time);
    projectile.height = numberIn(pairs, "height").value_or(projectile.height);
    return projectile;
}

std::optional<SkillEffect> readEffect(const Fields& fields, std::string_view name) {
    const Record pairs = readPairs(fields, name);
    if (pairs.empty()) return {};
    SkillEffect effect{.ani = pairs["ani"].toText()};
    if (effect.ani.empty()) fields.reject(name, "names no animation");
    // The position stays optional, so code that uses the effect can tell an x that is not given
    // from an x of 0.
    effect.x = numberIn(pairs, "x");
    effect.y = numberIn(pairs, "y");
    effect.rx = numberIn(pairs, "rx");
    effect.ry = numberIn(pairs, "ry");
    effect.isBack = testValue(pairs["isBack"]);
    return effect;
}

/// "x,y".
Cell readPoint(const Fields& fields, std::string_view name) {
    const List parts = splitTo(fields.text(name), ",");
    // The count is tested first, because the later tests read parts[1]. "3,-1" gives the cell (3,
    // -1).
    if (parts.size() != 2 || !parts[0].isNumber() || !parts[1].isNumber()) fields.reject(name, "expected x,y");
    return {toInt(parts[0].asNumber()), toInt(parts[1].asNumber())};
}

/// Whole cells, halves away from the middle rounded up.
Cell rotate(Cell point, int degrees) {
    if (degrees == 0 || point == Cell{}) return point;
    const double angle = degrees * std::acos(-1.0) / 180;
    const double cos = std::cos(angle), sin = std::sin(angle);
    // The cosine and sine of a right angle can come out a hair off 0 or 1, so the results are
    // rounded back to whole cells. With y pointing down, positive degrees turn clockwise on the
    // screen: at 90, (0, -1), up, becomes (1, 0), right, and (1, 2) becomes (-2, 1).
    return {toInt(roundHalfUp(point.x * cos - point.y * sin)), toInt(roundHalfUp(point.x * sin + point.y * cos))};
}

// The points keep their order, so an index means the same member in every orientation.
BattleArrayRecord::Orientation turned(const BattleArrayRecord::Orientation& points, int degrees) {
    return {rotate(points[0], degrees), rotate(points[1], degrees), rotate(points[2], degrees)};
}

/// Seven, not eight: the mirrored formation itself is not among them.
std::vector<BattleArrayRecord::Orientation> orientations(const BattleArrayRecord::Orientation& points) {
    std::vector<BattleArrayRecord::Orientation> list;
    for (const int degrees : {0, 90, 180, 270}) list.push_back(turned(points, degrees));
    // Mirroring flips left and right before the turns: (1, 2) becomes (-1, 2), which at 90 degrees
    // gives (-2, -1). If all three points have x 0, the mirror changes nothing and the last three
    // entries repeat the second to fourth.
    BattleArrayRecord::Orientation mirrored = points;
    for (Cell& point : mirrored) point.x = -point.x;
    for (const int degrees : {90, 180, 270}) list.push_back(turned(mirrored, degrees));
    return list;
}

}  // namespace

SkillRecord SkillRecord::parse(std::string id, const Fields& fields) {
    SkillRecord skill{.id = std::move(id)};
    // The parameter id has been moved into the record by now, so the check reads skill.id.
    requireOwnId(fields, skill.id);
    skill.icon = fields.text("icon", "");
    skill.style = fields.text("style", "");
    skill.attribute = fields.text("attribute", "");
    skill.move_style = fields.text("move_style", "");
    skill.bag_item_id = fields.text("bag_item_id", "");
    skill.link = fields.text("link", "");
    skill.ap = fields.whole("ap", 0);
    skill.cooldown = fields.whole("cooldown", 0);
    skill.initial_cd = fields.whole("initial_cd", 0);
    skill.require_level = fields.whole("require_level", 0);
    skill.threat = fields.number("threat", 0);
    skill.is_passive = readFlag(fields, "is_passive");
    skill.choose_target = readFlag(fields, "choose_target");
    skill.targe_dir_rotate = readFlag(fields, "targe_dir_rotate");
    skill.can_parry = readFlag(fields, "can_parry");
    skill.can_dodge = readFlag(fields, "can_dodge");
    skill.can_critical = readFlag(fields, "can_critical");
    skill.dmg = readAmounts(fields, "dmg");
    skill.buff = readAmounts(fields, "buff");
    skill.self_buff = readAmounts(fields, "self_buff");
    skill.range = readOffsets(fields, "range");
    skill.target_range = readOffsets(fields, "target_range");
    skill.target_style = readTargetStyle(fields, "target_style");
    skill.aim_target_style = readTargetStyle(fields, "aim_target_style");
    skill.target_hp_condition = readHpConditions(fields);
    skill.natural_enemy_race = readNames(fields, "natural_enemy_race");
    skill.hand_require = readNames(fields, "hand_require");
    skill.offhand_require = readNames(fields, "offhand_require");
    skill.instead_skill = readNames(fields, "instead_skill");
    skill.ani = readPhases(fields, "ani");
    skill.audio = readPhases(fields, "audio");
    skill.traj_obj = readProjectile(fields);
    skill.hit_effect = readEffect(fields, "hit_effect");
    skill.cast_effect = readEffect(fields, "cast_effect");
    return skill;
}

BuffRecord BuffRecord::parse(std::string id, const Fields& fields) {
    BuffRecord buff{.id = std::move(id)};
    requireOwnId(fields, buff.id);
    // Scripts are stored as text and are not examined here; an absent one is an empty string.
    buff.begin_script = fields.text("begin_script", "");
    buff.end_script = fields.text("end_script", "");
    buff.interval_script = fields.text("interval_script", "");
    buff.on_step_script = fields.text("on_step_script", "");
    buff.before_action_script = fields.text("before_action_script", "");
    buff.before_response_script = fields.text("before_response_script", "");
    buff.after_move_script = fields.text("after_move_script", "");
    buff.after_parry_script = fields.text("after_parry_script", "");
    buff.after_hurt_script = fields.text("after_hurt_script", "");
    buff.finish_script = fields.text("finish_script", "");
    buff.role_ani = readNameMap(fields, "role_ani");
    buff.is_battle_array_buff = readFlag(fields, "is_battle_array_buff");
    return buff;
}

GearRecord GearRecord::parse(std::string id, const Fields& fields) {
    GearRecord gear{.id = std::move(id)};
    requireOwnId(fields, gear.id);
    const Record sprite = readPairs(fields, "sprite");
    gear.sprite = {.spr = sprite["spr"].toText(),
                   .x = numberIn(sprite, "x").value_or(0),
                   .y = numberIn(sprite, "y").value_or(0),
                   .loop = toInt(numberIn(sprite, "loop").value_or(-1))};
    // Unlike a skill's effects, which may be left out, a gear's sprite has to name its animation.
    if (gear.sprite.spr.empty()) fields.reject("sprite", "names no animation");
    gear.layer = fields.whole("layer", 1);
    gear.trigger_style = fields.text("trigger_style", "all");
    gear.on_init_script = fields.text("on_init_script", "");
    gear.on_reach_script = fields.text("on_reach_script", "");
    gear.on_leave_script = fields.text("on_leave_script", "");
    gear.can_pass_through = readFlag(fields, "can_pass_through");
    gear.can_stop = readFlag(fields, "can_stop");
    return gear;
}

BattleArrayRecord BattleArrayRecord::parse(std::string id, const Fields& fields) {
    BattleArrayRecord formation{.id = std::move(id), .book = fields.text("book", ""), .ani = fields.text("ani", "")};
    for (std::size_t member = 0; member < formation.buffs.size(); ++member) {
        // Field names count from 1 while the array counts from 0: member 0 reads pos_1_buff.
        formation.buffs[member] = fields.text(fmt::format("pos_{}_buff", member + 1), "");
    }
    formation.posList =
        orientations({readPoint(fields, "pos_b"), readPoint(fields, "pos_c"), readPoint(fields, "pos_d")});
    return formation;
}

EndlessWave EndlessWave::parse(const Fields& fields) {
    EndlessWave wave{.min = fields.whole("level_min"),
                     .max = fields.whole("level_max"),
                     .enemy = readNames(fields, "enemy"),
                     .boss = fields.text("boss", "")};
    for (const Value& item : parseList(fields.text("selection", ""))) {
        // An item must be a record with one pair, which is also what makes taking *begin() below
        // valid; two pairs in one item are rejected.
        if (!item.isRecord() || item.asRecord().size() != 1) {
            fields.reject("selection", fmt::format("\"{}\" is not name:value", item.toText()));
        }
        const auto& [name, value] = *item.asRecord().begin();
        // The list keeps the order of the text, and a repeated name stays as a further entry.
        wave.selection.push_back({name, value});
    }
    return wave;
}

}  // namespace gm
