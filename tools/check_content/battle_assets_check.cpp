// What a battle shows and plays exists: the role animations and the skills' phases in each career's sprite, the
// effects, frames, pictures, particles, sounds and texts that the battle's code and data name.
#include <fmt/format.h>

#include <set>

#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "common/text_utils.h"

namespace gm {
namespace {

using NameSet = std::set<std::string, std::less<>>;

// Required of each career whose sprite file yields animations, whatever its skills are.
const std::vector<std::string> ROLE_ANIMATIONS = {"stand", "move", "jump", "die", "portrait"};
// Looked for among the shared animations of dat/sprite_common.jsn, not in the careers' sprites.
const std::vector<std::string> COMMON_ANIMATIONS = {"map_cursor",   "battlearray_none", "victory_begin",
                                                    "victory_loop", "defeat_begin",     "defeat_loop"};
// Frames of the sheet that are named outright. checkNamedAssets adds the attribute icons, whose
// names are built.
const std::vector<std::string> FRAMES = {"selected",          "bf_t_x",           "path_start_up", "path_start_down",
                                         "path_start_left",   "path_start_right", "path_up_end",   "path_down_end",
                                         "path_left_end",     "path_right_end",   "path_up_down",  "path_left_right",
                                         "path_left_up",      "path_left_down",   "path_right_up", "path_right_down",
                                         "icon_skill_bag",    "icon_skill_end",   "icon_hp",       "icon_melee_damage",
                                         "icon_magic_damage", "icon_move_speed",  "icon_bound"};
// Each name stands for two frames: sun needs icon_attribute_sun and icon_skillattribute_sun.
const std::vector<std::string> ATTRIBUTES = {"sun", "moon", "star"};
const std::vector<std::string> PICTURES = {"images/icon_destroyed.png", "images/arrow_down.png", "images/pnl_white.png",
                                           "images/pnl_white_point.png"};
// Only the presence of these files is checked, not the nodes inside them.
const std::vector<std::string> LAYOUTS = {"scn_battle.tui",     "ui_action_button.tui",     "ui_player_hp.tui",
                                          "ui_enemy_hp.tui",    "ui_enemy_hp2.tui",         "ui_npc.tui",
                                          "pop_win.tui",        "pop_failed.tui",           "item_item.tui",
                                          "pop_battle_bag.tui", "item_battle_bag_item.tui", "pop_battle_selection.tui",
                                          "pop_msgbox.tui"};
const std::vector<std::string> PARTICLES = {"dead_soul", "dust", "sun_eff", "moon_eff", "star_eff"};
// Bare names, which isSound turns into paths: click becomes audio/sfx_click.mp3.
const std::vector<std::string> SOUNDS = {"click", "victory", "defeat", "walk1", "walk2", "walk3",
                                         "walk4", "walk5",   "walk6",  "walk7", "walk8"};
// Keys that are fixed. Those built from a buff, a choice or a title number are added in
// checkBattleTexts.
const std::vector<std::string> TEXTS = {"skill.bag.name",
                                        "skill.end.name",
                                        "endless.end.caption",
                                        "caption.phy",
                                        "caption.spl",
                                        "caption.abs",
                                        "caption.sun_force",
                                        "caption.moon_force",
                                        "caption.star_force",
                                        "caption.label_critical",
                                        "caption.label_weakness",
                                        "caption.label_parry",
                                        "caption.label_missed",
                                        "caption.label_immune",
                                        "text.battle_begin",
                                        "text.role_end",
                                        "text.role_response_dmg",
                                        "text.role_response_heal",
                                        "text.cast_skill",
                                        "text.threat_reduced",
                                        "tip.player_died",
                                        "tip.error",
                                        "tip.quest_finished",
                                        "msgbox.retreat",
                                        "msgbox.autobattle"};
// Titles are numbered from 1, so the keys run from battletitle.1.1 to battletitle.1.4.
constexpr int TITLES = 4;

/// What a battle may look up, gathered once.
struct Assets {
    NameSet frames, common, particles, texts;
};

Assets gather(Content& content) {
    Assets assets;
    // Keeps only the keys of a record. An empty table name means that the document itself is the
    // record, as in the particle and language files.
    const auto namesIn = [&](const std::string& file, std::string_view table, NameSet& names) {
        const Value document = content.read(file);
        const Value& record = table.empty() ? document : document[table];
        for (const auto& [name, entry] : record.asRecord()) names.insert(name);
    };
    namesIn("images/texture_items.jsn", "names", assets.frames);
    namesIn("dat/sprite_common.jsn", "anim", assets.common);
    namesIn("dat/particle.jsn", "", assets.particles);
    namesIn("lang/lang_default.jsn", "", assets.texts);
    return assets;
}

bool isSound(Content& content, std::string_view name) {
    return content.exists(fmt::format("audio/sfx_{}.mp3", name));
}

/// The animations of the sprite file, and the sets of the career that stand for others.
NameSet animationsOf(Content& content, const CareerRecord& career) {
    NameSet names;
    const std::string file = "dat/" + career.sprite + ".jsn";
    // Without the file the result is empty even if the career lists sets of its own, and
    // checkCareerSprites takes the empty set as a sign to skip the career.
    if (!content.exists(file)) return names;
    const Value sprite = content.read(file);
    for (const auto& [name, animation] : sprite["anim"].asRecord()) names.insert(name);
    for (const auto& [name, variants] : career.ani) {
        // A set with no variants has nothing to play, so its name does not count as an animation.
        if (!variants.empty()) names.insert(name);
    }
    return names;
}

// Joins the skills that a career can learn, those it starts with and those its equipment brings.
// Duplicates stay, so a skill reached in two ways is checked twice.
Names skillsOf(const GameData& data, const CareerRecord& career) {
    Names skills = career.upgrade_skill;
    for (const SkillEntry& skill : career.skill) skills.push_back(skill.id);
    for (const auto& [slot, key] : career.equipment) {
        // The equipment's key is reduced to its base id before the lookup. An item that is not
        // found adds no skills and is not reported here.
        if (const ItemRecord* item = data.itemsData.find(key.baseId()))
            skills.insert(skills.end(), item->skill.begin(), item->skill.end());
    }
    return skills;
}

void checkCareerSprites(Content& content, const GameData& data) {
    const std::string file = "dat/career.jsn";
    // Holds the animations that buffs put in place of others. A set, because several buffs may
    // name the same one.
    NameSet replaced;
    for (const BuffRecord& buff : data.buffData) {
        for (const auto& [from, to] : buff.role_ani) replaced.insert(to);
    }
    for (const CareerRecord& career : data.careerData) {
        const NameSet animations = animationsOf(content, career);
        if (animations.empty()) continue;  // The data check reports a missing sprite file.
        for (const std::string& name : ROLE_ANIMATIONS) {
            if (!animations.contains(name)) content.report({file, career.id, "sprite"}, "no animation " + name);
        }
        // Every career is held to all of these, since the data here does not tie a buff to certain
        // careers.
        for (const std::string& name : replaced) {
            if (!animations.contains(name))
                content.report({file, career.id, "sprite"}, "no animation " + name + ", which a buff puts on");
        }
        for (const std::string& skillId : skillsOf(data, career)) {
            const SkillRecord* skill = data.skillData.find(skillId);
            // An unknown skill has no phases to look at, so it is passed over without a report.
            if (!skill) continue;
            // Pointers let the four phases share one test without copying their names.
            for (const std::string* phase :
                 {&skill->ani.pre, &skill->ani.attack, &skill->ani.attack_end, &skill->ani.target}) {
                // An empty phase is allowed. A phase that is named must be in this career's own
                // set, so the same skill can pass for one career and fail for another.
                if (!phase->empty() && !animations.contains(*phase))
                    content.report({file, career.id, "sprite"}, fmt::format("no animation {} for {}", *phase, skillId));
            }
        }
        for (const auto& [event, sound] : career.audio) {
            // Unlike a skill's sounds, an empty name is not skipped here: it would be looked for
            // as audio/sfx_.mp3.
            if (!isSound(content, sound)) content.report({file, career.id, "audio"}, "no sound " + sound);
        }
    }
}

void checkSkillAssets(Content& content, const GameData& data, const Assets& assets) {
    const std::string file = "dat/skill.jsn";
    for (const SkillRecord& skill : data.skillData) {
        // Each of the four sounds may be left empty, and only those that are named need a file.
        for (const std::string* sound :
             {&skill.audio.pre, &skill.audio.attack, &skill.audio.attack_end, &skill.audio.target}) {
            if (!sound->empty() && !isSound(content, *sound))
                content.report({file, skill.id, "audio"}, "no sound " + *sound);
        }
        for (const auto* effect : {&skill.hit_effect, &skill.cast_effect}) {
            // The effect itself may be absent, so it is tested before its animation is read. The
            // animation must be a common one, not one from the caster's sprite.
            if (*effect && !(*effect)->ani.empty() && !assets.common.contains((*effect)->ani))
                content.report({file, skill.id, "effect"}, "no common animation " + (*effect)->ani);
        }
        // A projectile can name a frame, a common animation or both. The two are looked up in
        // different sets and reported apart.
        if (skill.traj_obj) {
            const Projectile& flight = *skill.traj_obj;
            if (!flight.img.empty() && !assets.frames.contains(flight.img))
                content.report({file, skill.id, "traj_obj"}, "no frame " + flight.img);
            if (!flight.spr.empty() && !assets.common.contains(flight.spr))
                content.report({file, skill.id, "traj_obj"}, "no common animation " + flight.spr);
        }
        // The frame's name is built from whatever the skill says, so an attribute outside
        // ATTRIBUTES needs an icon of its own here.
        if (!skill.attribute.empty() && !assets.frames.contains("icon_skillattribute_" + skill.attribute))
            content.report({file, skill.id, "attribute"}, "no frame icon_skillattribute_" + skill.attribute);
    }
}

void checkFieldAssets(Content& content, const GameData& data, const Assets& assets) {
    const std::string file = "dat/map.jsn";
    for (const MapPoint& point : data.mapData) {
        // Points without auto_gen are skipped whole, so their background, music and tiles are not
        // checked here.
        if (!point.auto_gen) continue;
        // bg is relative to the images folder, while the layout in extend_ui below is used as a
        // path just as it stands.
        if (!point.bg.empty() && !content.exists("images/" + point.bg))
            content.report({file, point.id, "bg"}, "no picture");
        if (!point.bgm.empty() && !content.exists(fmt::format("audio/bgm_{}.mp3", point.bgm)))
            content.report({file, point.id, "bgm"}, "no music");
        // As with projectiles, img is a frame of the sheet and spr a common animation; a tile may
        // leave either empty.
        for (const Tile& tile : point.stage_unit) {
            if (!tile.img.empty() && !assets.frames.contains(tile.img))
                content.report({file, point.id, "stage_unit"}, "no frame " + tile.img);
            if (!tile.spr.empty() && !assets.common.contains(tile.spr))
                content.report({file, point.id, "stage_unit"}, "no common animation " + tile.spr);
        }
        if (point.extend_ui && !content.exists(point.extend_ui->tui))
            content.report({file, point.id, "extend_ui"}, "no layout " + point.extend_ui->tui);
        // Lower case makes the spelling in the map irrelevant: Dust finds the type dust. The names
        // in dat/particle.jsn are not lowered, so they must be in lower case to match.
        const std::string particle = toLower(point.stage_layout["particle"].toText());
        if (!particle.empty() && !assets.particles.contains(particle))
            content.report({file, point.id, "stage_layout"}, "no particle type " + particle);
    }
    // Gears and formations belong to no single point, so they are checked once, after the loop
    // over the map.
    for (const GearRecord& gear : data.gearData) {
        if (!gear.sprite.spr.empty() && !assets.common.contains(gear.sprite.spr))
            content.report({"dat/gear.jsn", gear.id, "sprite"}, "no common animation " + gear.sprite.spr);
    }
    for (const BattleArrayRecord& formation : data.battleArrayData) {
        // An empty name is not excused here as it is for a gear: a formation must have an
        // animation.
        if (!assets.common.contains(formation.ani))
            content.report({"dat/battle_array.jsn", formation.id, "ani"}, "no common animation " + formation.ani);
    }
}

void checkNamedAssets(Content& content, const Assets& assets) {
    for (const std::string& name : COMMON_ANIMATIONS) {
        if (!assets.common.contains(name)) content.report({"dat/sprite_common.jsn", name}, "is missing");
    }
    // A copy, since FRAMES is constant and the three attributes add six more names.
    std::vector<std::string> frames = FRAMES;
    for (const std::string& attribute : ATTRIBUTES) {
        frames.push_back("icon_attribute_" + attribute);
        frames.push_back("icon_skillattribute_" + attribute);
    }
    for (const std::string& frame : frames) {
        if (!assets.frames.contains(frame))
            content.report({"images/texture_items.jsn", frame}, "is no frame of the sheet");
    }
    for (const std::string& picture : PICTURES) {
        // These paths are complete, so they are checked as they stand.
        if (!content.exists(picture)) content.report({picture}, "is missing");
    }
    for (const std::string& layout : LAYOUTS) {
        if (!content.exists(layout)) content.report({layout}, "is missing");
    }
    for (const std::string& particle : PARTICLES) {
        if (!assets.particles.contains(particle)) content.report({"dat/particle.jsn", particle}, "is missing");
    }
    for (const std::string& sound : SOUNDS) {
        if (!isSound(content, sound)) content.report({fmt::format("audio/sfx_{}.mp3", sound)}, "is missing");
    }
}

void checkBattleTexts(Content& content, const GameData& data, const Assets& assets) {
    std::vector<std::string> keys = TEXTS;
    // The title keys do not depend on the point. They are needed as soon as there is one battle
    // point, and each further one adds the same four again.
    for (const MapPoint& point : data.mapData) {
        if (point.style != "battle") continue;
        for (int number = 1; number <= TITLES; ++number) keys.push_back(fmt::format("battletitle.1.{}", number));
    }
    // A buff needs a caption whether or not a skill uses it: stun needs buff.stun.caption.
    for (const BuffRecord& buff : data.buffData) keys.push_back("buff." + buff.id + ".caption");
    // These choices are required even if no wave in the data offers them.
    for (const char* choice : {"rescue", "createHeart", "createChest", "stunOneEnemy", "freezeAllEnemies",
                               "healTeammate", "healAll", "getBuff"})
        keys.push_back(fmt::format("endless.{}.caption", choice));
    // unique drops only neighbours that are equal, so the keys must be sorted first. Without the
    // two steps a missing title would be reported once for each battle point.
    std::ranges::sort(keys);
    keys.erase(std::ranges::unique(keys).begin(), keys.end());
    for (const std::string& key : keys) {
        if (!assets.texts.contains(key)) content.report({"lang/lang_default.jsn", key}, "is missing");
    }
}

void checkBattleAssets(Content& content) {
    // The records and the name sets are read once here and shared by the checks below, which only
    // read them.
    const GameData data = loadEachRecord(content);
    const Assets assets = gather(content);
    checkCareerSprites(content, data);
    checkSkillAssets(content, data, assets);
    checkFieldAssets(content, data, assets);
    checkNamedAssets(content, assets);
    checkBattleTexts(content, data, assets);
}

// The only reference to checkBattleAssets, which cannot be seen outside this file.
const ContentCheck CHECK = checkBattleAssets;

}  // namespace
}  // namespace gm
