// The battle data keeps the rules that the battle's code relies on: points that can be fought, waves with enough
// choices, units with a move and a pip, and the careers, skills, buffs, gears and items that the code names.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "battle/rules/battlefield_data.h"
#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "game/constants.h"
#include "game/script/script_text.h"

namespace gm {
namespace {

constexpr std::string_view MAP_FILE = "dat/map.jsn";
// The highest max_ap that a career may have: 3 passes and 4 is reported.
constexpr int MOST_PIPS = 3;
// Applies to each wave on its own, not to a stage as a whole.
constexpr int LEAST_CHOICES = 3;
// Each must appear in stage_size with a value after its colon.
const std::vector<std::string> STAGE_SIZE_KEYS = {"w", "h", "ext", "iw", "ih"};
// The names that a wave's selection may use; any other is reported as no choice.
const std::set<std::string, std::less<>> ENDLESS_CHOICES = {
    "rescue", "createHeart", "createChest", "stunOneEnemy", "freezeAllEnemies", "healTeammate", "healAll", "getBuff"};
const std::vector<std::string> TOTEMS = {"t_totem_fire",   "t_totem_heal",   "t_totem_stone",
                                         "t_totem_fire_2", "t_totem_heal_2", "t_totem_stone_2"};
/// Action keys of the buttons beside the skills.
const std::vector<std::string> RESERVED_SKILLS = {"bag", "end"};
// Skills, buffs and gears that must exist under exactly these ids, even if no other record refers
// to them.
const std::vector<std::string> NAMED_SKILLS = {"punch", "wake"};
const std::vector<std::string> NAMED_BUFFS = {"jailed", "corpse_keeper", "stun", "frozen"};
const std::vector<std::string> NAMED_GEARS = {"heart", "dwarf_chest"};

/// Whether battlebegin stands outside every block, so that the script always reaches it.
bool reachesBattleBegin(const std::string& text) {
    // One flag and no depth: blocks do not nest, and a single anchor_end closes whatever was
    // opened before it. A battlebegin between anchor and anchor_end does not count, but one after
    // anchor_end does.
    bool isInBlock = false;
    for (const ScriptLine& line : parseFieldScript(text)) {
        if (line.command == "anchor") isInBlock = true;
        if (line.command == "anchor_end") isInBlock = false;
        if (!isInBlock && line.command == "battlebegin") return true;
    }
    return false;
}

void checkBattlePoints(Content& content, const GameData& data) {
    // The records are read a second time in raw form, where isAbsent tells whether a field was
    // given at all.
    const Value raw = content.read(std::string(MAP_FILE));
    for (const MapPoint& point : data.mapData) {
        if (point.style != "battle") continue;
        const Place place{std::string(MAP_FILE), point.id};
        // An empty script has no battlebegin either, so it is reported too.
        if (!reachesBattleBegin(point.init_script))
            content.report({place.file, point.id, "init_script"}, "never reaches battlebegin, so no round begins");
        const Value& record = raw[point.id];
        for (const char* field : {"emblem", "seed", "stage_size"}) {
            if (record[field].isAbsent()) content.report({place.file, point.id, field}, "is missing");
        }
        // The text is a list of pairs divided by bars, such as w:9|h:7, in any order.
        const Names sizes = splitAt(record["stage_size"].toText(), '|');
        for (const std::string& key : STAGE_SIZE_KEYS) {
            const bool isGiven = std::ranges::any_of(sizes, [&](const std::string& item) {
                // The key must open the item, so iw:5 does not pass for w. The length rules out a
                // key without a value: w: has 2 characters and needs more than 2, which w:9 has.
                return item.starts_with(key + ":") && item.size() > key.size() + 1;
            });
            if (!isGiven) content.report({place.file, point.id, "stage_size"}, "has no " + key);
        }
        // The award is optional, and equal ends are allowed.
        if (point.coin_award && point.coin_award->min > point.coin_award->max)
            content.report({place.file, point.id, "coin_award"}, "has its min above its max");
    }
}

void checkEndless(Content& content, const GameData& data) {
    for (const auto& [stage, waves] : data.endlessData) {
        for (const EndlessWave& wave : waves) {
            // A wave has no id of its own, so the report names it by its stage and range, as in 2
            // 5-10.
            const Place place{"dat/endless.jsn", fmt::format("{} {}-{}", stage, wave.min, wave.max), "selection"};
            if (std::ssize(wave.selection) < LEAST_CHOICES)
                content.report(place, fmt::format("offers fewer than {} choices", LEAST_CHOICES));
            for (const EndlessChoice& choice : wave.selection) {
                // An unknown name is reported, and the loop goes on to the remaining choices.
                if (!ENDLESS_CHOICES.contains(choice.name)) content.report(place, "no choice " + choice.name);
                // Only getBuff has its value checked, as the id of a buff.
                if (choice.name == "getBuff" && !data.buffData.contains(choice.value.toText()))
                    content.report(place, "no buff " + choice.value.toText());
            }
            // A wave without a boss leaves the field empty, which is allowed.
            if (!wave.boss.empty() && !data.careerData.contains(wave.boss))
                content.report({place.file, place.record, "boss"}, "no career " + wave.boss);
        }
    }
}

void checkUnits(Content& content, const GameData& data) {
    const std::string file = "dat/career.jsn";
    for (const CareerRecord& career : data.careerData) {
        if (career.stats["max_ap"] > MOST_PIPS)
            content.report({file, career.id, "max_ap"}, fmt::format("is above {}, which no pip shows", MOST_PIPS));
    }
    for (const std::string& totem : TOTEMS) {
        const CareerRecord* career = data.careerData.find(totem);
        // A missing totem and one of another race get the same report.
        if (!career || career->race != "totem") content.report({file, totem}, "must be a career of race totem");
    }
    // One career that passes the test is enough; the two uses below ask for a pet and a mage among
    // all of them.
    const auto isAny = [&](auto test) { return std::ranges::any_of(data.careerData, test); };
    if (!isAny([](const CareerRecord& career) { return career.race == "pet"; }))
        content.report({file}, "has no career of race pet");
    if (!isAny([](const CareerRecord& career) { return career.style == "mage"; }))
        content.report({file}, "has no career of style mage");
}

void checkNamedRecords(Content& content, const GameData& data) {
    for (const std::string& skill : NAMED_SKILLS) {
        if (!data.skillData.contains(skill)) content.report({"dat/skill.jsn", skill}, "is missing");
    }
    for (const std::string& key : RESERVED_SKILLS) {
        // The opposite of the test above: here it is a fault if the skill exists, since its id
        // would clash with a button's key.
        if (data.skillData.contains(key)) content.report({"dat/skill.jsn", key}, "is the key of a button");
    }
    for (const std::string& buff : NAMED_BUFFS) {
        if (!data.buffData.contains(buff)) content.report({"dat/buff.jsn", buff}, "is missing");
    }
    for (const std::string& gear : NAMED_GEARS) {
        if (!data.gearData.contains(gear)) content.report({"dat/gear.jsn", gear}, "is missing");
    }
    for (const ItemRecord& item : data.itemsData) {
        if (!item.battle_use) continue;
        // Counts the item's skills that point back to it. An unknown skill does not count.
        const auto used = std::ranges::count_if(item.skill, [&](const std::string& id) {
            const SkillRecord* skill = data.skillData.find(id);
            return skill && skill->bag_item_id == item.id;
        });
        // Both numbers are needed: with two skills of which one points back, used is 1 but the
        // size is 2, and the item is reported.
        if (item.skill.size() != 1 || used != 1)
            content.report({"dat/items.jsn", item.id, "skill"}, "must name one skill whose bag_item_id is the item");
    }
}

void checkFormations(Content& content, const GameData& data) {
    const std::string file = "dat/battle_array.jsn";
    for (const BattleArrayRecord& formation : data.battleArrayData) {
        if (!data.itemsData.contains(formation.book))
            content.report({file, formation.id, "book"}, "no item " + formation.book);
        // Places count from 1 to match the field names, so the buff of place 1 is buffs[0] and is
        // reported as pos_1_buff.
        for (int place = 1; place <= std::ssize(formation.buffs); ++place) {
            const std::string& buffId = formation.buffs[place - 1];
            const BuffRecord* buff = data.buffData.find(buffId);
            const std::string field = fmt::format("pos_{}_buff", place);
            if (!buff) {
                content.report({file, formation.id, field}, "no buff " + buffId);
            } else if (!buff->is_battle_array_buff) {
                content.report({file, formation.id, field},
                               buffId + " is no formation buff, so it outlasts the formation");
            }
        }
        // A formation without positions could not be matched to any placing of the squad.
        if (formation.posList.empty()) content.report({file, formation.id, "pos"}, "has no shape");
    }
}

void checkGears(Content& content, const GameData& data) {
    for (const GearRecord& gear : data.gearData) {
        // The comparison is exact, so an empty or differently spelled style is reported.
        if (gear.trigger_style != "player" && gear.trigger_style != "enemy" && gear.trigger_style != "all")
            content.report({"dat/gear.jsn", gear.id, "trigger_style"}, "is none of player, enemy and all");
        if (gear.layer != TERRAIN_LAYER && gear.layer != OBJECT_LAYER)
            content.report({"dat/gear.jsn", gear.id, "layer"}, "is no layer of the field");
    }
}

void checkBattleData(Content& content) {
    // All six checks work on this one load; none changes it, so their order matters only for the
    // order of the reports.
    const GameData data = loadEachRecord(content);
    checkBattlePoints(content, data);
    checkEndless(content, data);
    checkUnits(content, data);
    checkNamedRecords(content, data);
    checkFormations(content, data);
    checkGears(content, data);
}

// The only reference to checkBattleData, which is local to this file.
const ContentCheck CHECK = checkBattleData;

}  // namespace
}  // namespace gm
