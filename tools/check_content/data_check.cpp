// Every data table loads, record by record, and holds what the code names and what the rules of the data ask.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "base/number.h"
#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "common/pair_list.h"
#include "game/constants.h"
#include "game/roles/role_looks.h"

namespace gm {
namespace {

// The star matters to checkMaps, which takes one at the front of an enemy as a mark and cuts it
// off before it looks up the career. An id that began with a star could not be found that way.
constexpr std::string_view ID_FORBIDDEN = "*;:|,#";
constexpr int MIN_EFFECTS_PER_TIER = 4;
// Asked of hero careers only; the others may have fewer keys or none.
constexpr int MIN_UPGRADE_KEYS = 4;
/// Two of the buttons around an acting unit are not skills.
constexpr int MAX_ACTIVE_SKILLS = MAX_SKILL_BUTTONS - 2;

const std::vector<std::string> DATA_FILES = {"dat/base_properties.jsn", "dat/npc.jsn",       "dat/quest.jsn",
                                             "dat/career.jsn",          "dat/items.jsn",     "dat/map.jsn",
                                             "dat/skill.jsn",           "dat/buff.jsn",      "dat/craft.jsn",
                                             "dat/battle_array.jsn",    "dat/gear.jsn",      "dat/items_eff.jsn",
                                             "dat/particle.jsn",        "dat/endless.jsn",   "dat/sprite_common.jsn",
                                             "dat/sprite_body.jsn",     "dat/role_looks.jsn"};
const std::vector<std::string> PICTURES = {"images/texture_items.png", "images/shadow.png", "images/pnl_white.png",
                                           "images/pnl_white_point.png", "images/texture_items.jsn"};

const std::vector<std::string> SAVE_PROPERTIES = {"team",
                                                  "squad",
                                                  "graveyard",
                                                  "recruit_list",
                                                  "recruit_level",
                                                  "unlocked_career",
                                                  "role_serial",
                                                  "bag",
                                                  "coin",
                                                  "quest",
                                                  "unlocked_map",
                                                  "position",
                                                  "footmark",
                                                  "map_chest",
                                                  "kill_record",
                                                  "summary_battle",
                                                  "summary_battle_won",
                                                  "summary_battle_failed",
                                                  "summary_upgrade_point",
                                                  "next_encounter_rate",
                                                  "battle_log",
                                                  "helmet_visible",
                                                  "autobattle",
                                                  "opening_watched",
                                                  "android_gc_name",
                                                  "cache_clear_lasttime"};

const std::vector<std::string> NAMED_ITEMS = {"coin",         "unknow",          "emblem",          "moor_gem",
                                              "arena_badge",  "magic_essence_1", "magic_essence_2", "magic_essence_3",
                                              "magic_dust_1", "magic_dust_2",    "magic_dust_3"};

// The prefix decides which rules a career is held to: heroes need upgrade keys, icons and, unless
// they are open from the start, a card. checkCards also relies on the prefix being two characters
// long.
bool isHeroCareer(const CareerRecord& career) {
    return career.id.starts_with("c_");
}

// An empty id ends the check at once. The two tests after that are independent, so one id can be
// reported for a forbidden character and for reading as a value.
void checkId(Content& content, const std::string& file, const std::string& id) {
    if (id.empty()) return content.report({file, id, "id"}, "is empty");
    if (id.find_first_of(ID_FORBIDDEN) != std::string::npos) {
        content.report({file, id, "id"}, fmt::format("holds one of {}", ID_FORBIDDEN));
    }
    // Only this copy is lowered, so "TRUE" and "False" are caught while the report shows the id as
    // written. The parameter is an unsigned char because std::tolower is undefined for negative
    // values, which a plain char can have for letters beyond ASCII.
    const std::string lower = [&] {
        std::string text = id;
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }();
    // Besides the two truth words, whatever parseNumber accepts is refused, so an id cannot be
    // mistaken for a number or a truth value where texts are turned into values.
    if (parseNumber(id) || lower == "true" || lower == "false") content.report({file, id, "id"}, "reads as a value");
}

template <class T>
void checkIds(Content& content, const std::string& file, const Table<T>& table) {
    for (const T& record : table) checkId(content, file, record.id);
}

// Tests presence only. Whether a table can be read shows when checkData loads it.
void checkFiles(Content& content) {
    for (const std::string& file : DATA_FILES) {
        if (!content.exists(file)) content.report({file}, "is missing");
    }
    for (const std::string& file : PICTURES) {
        if (!content.exists(file)) content.report({file}, "is missing");
    }
}

void checkProperties(Content& content, const GameData& data) {
    const std::string file = "dat/base_properties.jsn";
    for (const std::string& name : SAVE_PROPERTIES) {
        if (!data.basePropertiesData.contains(name)) content.report({file, name}, "is not declared");
    }
    // The key is a field apart from the id, so two properties with different ids can still
    // collide. The first one keeps the key and each later one with the same key is reported.
    std::set<std::string> keys;
    for (const SavePropertyDecl& decl : data.basePropertiesData) {
        if (!keys.insert(decl.key).second) content.report({file, decl.id, "key"}, "is the key of another property");
        if (decl.type == SavePropertyDecl::Type::Other) content.report({file, decl.id, "type"}, "is no type");
    }
    // When the property is not declared, the loop over SAVE_PROPERTIES has already said so, and
    // there is no default to look into.
    if (const SavePropertyDecl* careers = data.basePropertiesData.find("unlocked_career")) {
        if (careers->initial.toText().empty()) content.report({file, careers->id, "default"}, "names no career");
        // The default is a text that lists careers, and each name in it has to be a record of the
        // career table.
        for (const std::string& career : parseTexts(careers->initial.toText())) {
            if (!data.careerData.contains(career))
                content.report({file, careers->id, "default"}, "no career " + career);
        }
    }
}

void checkItems(Content& content, const GameData& data) {
    const std::string file = "dat/items.jsn";
    for (const std::string& id : NAMED_ITEMS) {
        if (!data.itemsData.contains(id)) content.report({file, id}, "is missing");
    }
    // Both conditions have to hold: the item can be stacked, and its stack reaches at least 9999.
    // A maximum of 9999 passes and 9998 is reported.
    if (const ItemRecord* unknown = data.itemsData.find(UNKNOWN_ITEM)) {
        if (!unknown->can_folder || unknown->max < 9999) content.report({file, unknown->id}, "must stack, and high");
    }
    // One such item is enough. A table without any items is reported as well, because none_of is
    // true for an empty range.
    if (std::ranges::none_of(data.itemsData,
                             [](const ItemRecord& item) { return item.style == "res" && item.genre.empty(); })) {
        content.report({file}, "holds no resource of genre \"\"");
    }
    for (const ItemRecord& item : data.itemsData) {
        // The three rules below are for equipment alone; other items may leave the genre empty,
        // and the resource asked for above even has to.
        if (!item.isEquipment()) continue;
        if (item.genre.empty()) content.report({file, item.id, "genre"}, "equipment needs a genre");
        // itemEffLevel yields no value for a level that belongs to no tier of effects, and that
        // absence is what is tested here.
        if (!itemEffLevel(item.level_require)) content.report({file, item.id, "level_require"}, "is not 1 to 20");
        if (std::ranges::count(EQUIPMENT_SLOTS, item.style) == 0)
            content.report({file, item.id, "style"}, "is no slot");
    }
    // These references are checked for all items, equipment or not. An empty decompose names no
    // item and is allowed, while each entry of the skill list has to exist.
    for (const ItemRecord& item : data.itemsData) {
        for (const std::string& skill : item.skill) {
            if (!data.skillData.contains(skill)) content.report({file, item.id, "skill"}, "no skill " + skill);
        }
        if (!item.decompose.empty() && !data.itemsData.contains(item.decompose)) {
            content.report({file, item.id, "decompose"}, "no item " + item.decompose);
        }
    }
    // Every level that can be reached has to lead to a tier with enough effects to choose from.
    // The dereference of itemEffLevel needs it to have a value for each level from 1 to MAX_LEVEL,
    // so the two have to change together.
    for (int level = 1; level <= MAX_LEVEL; ++level) {
        const auto tier = data.itemEffDistribution.find(*itemEffLevel(level));
        // A tier that is absent counts like one that is too small; three effects are reported and
        // four pass.
        if (tier == data.itemEffDistribution.end() || tier->second.size() < MIN_EFFECTS_PER_TIER) {
            content.report({"dat/items_eff.jsn"}, fmt::format("tier {} has fewer than {} effects", *itemEffLevel(level),
                                                              MIN_EFFECTS_PER_TIER));
            // The search ends at the first tier that falls short, so another poor tier behind it
            // comes to light only after this one is filled.
            break;
        }
    }
}

/// The most active skills that one item of each slot that the career may wear can add.
int mostEquipmentSkills(const GameData& data, const CareerRecord& career) {
    // Items of one slot compete and slots add up. If the items for one slot bring 0, 2 and 1
    // active skills, the slot counts 2; with a second slot whose best item brings 1, the result is
    // 3. A skill that items of two slots share is counted twice, so this is an upper bound.
    int most = 0;
    for (const std::string_view slot : EQUIPMENT_SLOTS) {
        int slotMost = 0;
        for (const ItemRecord& item : data.itemsData) {
            // An item counts only if it is equipment for this very slot and its genre is among
            // those that the career may wear.
            if (item.style != slot || !item.isEquipment() || !contains(career.available_genre, item.genre)) continue;
            const auto active = std::ranges::count_if(item.skill, [&](const std::string& id) {
                // An unknown skill is not counted; checkItems reports it at the item that names
                // it.
                const SkillRecord* skill = data.skillData.find(id);
                return skill && !skill->is_passive;
            });
            slotMost = std::max(slotMost, static_cast<int>(active));
        }
        most += slotMost;
    }
    return most;
}

void checkCareers(Content& content, const GameData& data) {
    const std::string file = "dat/career.jsn";
    for (const CareerRecord& career : data.careerData) {
        // Skills from the start and skills from upgrades are taken together, because the limit has
        // to hold for a unit that has gained them all.
        Names skills;
        for (const SkillEntry& skill : career.skill) skills.push_back(skill.id);
        skills.insert(skills.end(), career.upgrade_skill.begin(), career.upgrade_skill.end());
        // Gathers the skills that others of this career take the place of. The list has to be
        // complete before the count below, since a skill may be replaced by one that comes later.
        Names replaced;
        for (const std::string& id : skills) {
            const SkillRecord* skill = data.skillData.find(id);
            if (!skill) {
                content.report({file, career.id, "skill"}, "no skill " + id);
                continue;
            }
            replaced.insert(replaced.end(), skill->instead_skill.begin(), skill->instead_skill.end());
        }
        // With active skills a, b and c, where c names a in instead_skill, the count is 2. Passive
        // skills and unknown ids are left out, and the unknown ones were reported in the loop
        // above.
        const auto active = std::ranges::count_if(skills, [&](const std::string& id) {
            const SkillRecord* skill = data.skillData.find(id);
            return skill && !skill->is_passive && !contains(replaced, id);
        });
        // Heroes take the skills of what they wear; enemies only when their career allows it.
        const bool wearsSkills = isHeroCareer(career) || career.allow_equipment_skill;
        // The worst case is the career's own skills plus the best of each slot. With 8 skill
        // buttons, for instance, the limit would be 6, so 4 own skills and 3 from equipment would
        // be reported, and 4 and 2 would pass.
        const int most = static_cast<int>(active) + (wearsSkills ? mostEquipmentSkills(data, career) : 0);
        if (most > MAX_ACTIVE_SKILLS) {
            content.report({file, career.id, "skill"},
                           fmt::format("can have {} active skills, more than {}", most, MAX_ACTIVE_SKILLS));
        }
        // Equipment is looked up by the base id of its key, while the report shows the full text
        // of the key so that the entry can be found in the table.
        for (const auto& [slot, key] : career.equipment) {
            if (!data.itemsData.contains(key.baseId()))
                content.report({file, career.id, "equipment"}, "no item " + key.text());
        }
        // Only a career that is not humanoid needs a sprite file of its own, named after its
        // sprite field: "wolf" asks for dat/wolf.jsn.
        if (!career.isHumanoid() && !content.exists("dat/" + career.sprite + ".jsn")) {
            content.report({file, career.id, "sprite"}, "no sprite file dat/" + career.sprite + ".jsn");
        }
        if (!isHeroCareer(career)) continue;
        if (career.upgrade.size() < MIN_UPGRADE_KEYS) {
            content.report({file, career.id, "upgrade"}, fmt::format("has fewer than {} keys", MIN_UPGRADE_KEYS));
        }
    }
}

/// A career that is not open from the start is opened by its card.
void checkCards(Content& content, const GameData& data) {
    // If the property is missing, no career counts as open and every hero needs a card. The
    // missing declaration itself is reported by checkProperties.
    const SavePropertyDecl* open = data.basePropertiesData.find("unlocked_career");
    const std::vector<std::string> opened = open ? parseTexts(open->initial.toText()) : std::vector<std::string>{};
    for (const CareerRecord& career : data.careerData) {
        if (!isHeroCareer(career) || std::ranges::count(opened, career.id) > 0) continue;
        // Cuts off the "c_" that isHeroCareer has just confirmed, so a career "c_knight" needs an
        // item "card_knight". Renaming a career therefore means renaming its card as well.
        const std::string card = "card_" + career.id.substr(2);
        if (!data.itemsData.contains(card))
            content.report({"dat/items.jsn", card}, "opens " + career.id + ", but is missing");
    }
}

void checkStory(Content& content, const GameData& data) {
    for (const NpcRecord& npc : data.npcData) {
        // Only upper case letters break the rule; digits and underscores pass.
        const bool isLower = std::ranges::none_of(npc.id, [](unsigned char c) { return std::isupper(c) != 0; });
        if (!isLower || npc.id.starts_with("npc")) {
            content.report({"dat/npc.jsn", npc.id, "id"}, "must be lower case and not begin with npc");
        }
        // Both lists have the same form, so one loop over their addresses serves the two without
        // copying them. Only the quest is looked up; the state beside it is not checked.
        for (const Amounts* quests : {&npc.appear_quest, &npc.disappear_quest}) {
            for (const auto& [quest, state] : *quests) {
                if (!data.questData.contains(quest)) content.report({"dat/npc.jsn", npc.id}, "no quest " + quest);
            }
        }
    }
    for (const QuestRecord& quest : data.questData) {
        const std::string file = "dat/quest.jsn";
        // Absent and empty differ here. An absent pre_quest is a problem, while an empty one names
        // no quest and passes both tests.
        if (!quest.pre_quest) content.report({file, quest.id, "pre_quest"}, "is missing, so it is never offered");
        if (quest.pre_quest && !quest.pre_quest->empty() && !data.questData.contains(*quest.pre_quest)) {
            content.report({file, quest.id, "pre_quest"}, "no quest " + *quest.pre_quest);
        }
        // An empty name is not skipped, so a quest needs an NPC at its start and at its end. The
        // two may be the same.
        for (const std::string* npc : {&quest.npc, &quest.end_npc}) {
            if (!data.npcData.contains(*npc)) content.report({file, quest.id}, "no NPC " + *npc);
        }
    }
}

void checkMaps(Content& content, const GameData& data) {
    const std::string file = "dat/map.jsn";
    for (const MapPoint& point : data.mapData) {
        // An empty link means that nothing lies that way. A link that is set has to name an
        // existing point, but whether that point leads back is not checked.
        for (const std::string* neighbour :
             {&point.up, &point.down, &point.left, &point.right, &point.portal, &point.tavern_id}) {
            if (!neighbour->empty() && !data.mapData.contains(*neighbour))
                content.report({file, point.id}, "no point " + *neighbour);
        }
        for (const std::string& enemy : point.bf_enemy) {
            // "*wolf" is looked up as "wolf"; a name without the star is taken as it stands.
            const std::string career = enemy.starts_with('*') ? enemy.substr(1) : enemy;
            if (!data.careerData.contains(career)) content.report({file, point.id, "bf_enemy"}, "no career " + career);
        }
        // The item has to exist; the chance beside it is not looked at.
        for (const auto& [item, chance] : point.item_award) {
            if (!data.itemsData.contains(item)) content.report({file, point.id, "item_award"}, "no item " + item);
        }
        for (const std::string& npc : point.stage_npc) {
            if (!data.npcData.contains(npc)) content.report({file, point.id, "stage_npc"}, "no NPC " + npc);
        }
    }
    // The waves are stored by the id of a map point, so a misspelt stage shows up as a key without
    // a point.
    for (const auto& [stage, waves] : data.endlessData) {
        if (!data.mapData.contains(stage)) content.report({"dat/endless.jsn", stage}, "is no map point");
        for (const EndlessWave& wave : waves) {
            // No star is cut off here, unlike in bf_enemy, so "*wolf" in a wave is reported as an
            // unknown career.
            for (const std::string& enemy : wave.enemy) {
                if (!data.careerData.contains(enemy))
                    content.report({"dat/endless.jsn", stage, "enemy"}, "no career " + enemy);
            }
        }
    }
}

const std::vector<std::string> NAMED_ICONS = {
    "unknow",      "career_bg",         "icon_bound",        "icon_s_sun",
    "icon_s_moon", "icon_s_star",       "icon_exp",          "icon_hp",
    "icon_speed",  "icon_move_speed",   "icon_melee_damage", "icon_magic_damage",
    "icon_threat", "icon_skill_threat", "icon_defence",      "icon_spell_resistant",
    "icon_dodge",  "icon_parry",        "icon_critical",     "icon_str",
    "icon_int",    "icon_agi"};
// This is the highest level and not the number of icons: the loop in checkIcons runs from 0 to 10
// inclusive and asks for eleven frames, icon_enhance_0 to icon_enhance_10.
constexpr int ENHANCE_ICONS = 10;

/// A frame of the sheet, or a picture that the game downloads.
bool isIcon(const Record& frames, const std::string& icon) {
    // An address is accepted by its beginning alone; nothing is fetched to see whether a picture
    // is there.
    return frames.contains(icon) || icon.starts_with("http://") || icon.starts_with("https://");
}

// Throws when the sheet cannot be read, which is why checkData calls it through attempt.
void checkIcons(Content& content, const GameData& data) {
    const Value sheet = content.read("images/texture_items.jsn");
    const Record& frames = sheet["names"].asRecord();
    std::vector<std::string> named = NAMED_ICONS;
    for (int level = 0; level <= ENHANCE_ICONS; ++level) named.push_back(fmt::format("icon_enhance_{}", level));
    // These icons have to be frames of the sheet. An address does not help here, whereas the icons
    // of records go through isIcon and may be one.
    for (const std::string& icon : named) {
        if (!frames.contains(icon)) content.report({"images/texture_items.jsn", icon}, "is no frame of the sheet");
    }
    const auto require = [&](const std::string& file, const std::string& id, const std::string& field,
                             const std::string& icon) {
        if (!isIcon(frames, icon)) content.report({file, id, field}, "no icon " + icon);
    };
    for (const ItemRecord& item : data.itemsData) require("dat/items.jsn", item.id, "icon", item.icon);
    for (const SkillRecord& skill : data.skillData) require("dat/skill.jsn", skill.id, "icon", skill.icon);
    for (const CareerRecord& career : data.careerData) {
        // Icons are asked of heroes only; an enemy without one is not reported.
        if (!isHeroCareer(career)) continue;
        require("dat/career.jsn", career.id, "icon", career.icon);
        require("dat/career.jsn", career.id, "small_icon", career.small_icon);
    }
}

/// The names and descriptions that the screens look up by id.
void checkTexts(Content& content, const GameData& data) {
    // The ids are checked against the default language alone. An item "coin" needs both
    // "item.coin.name" and "item.coin.desc", so a new record has to come with its texts.
    const std::string file = "lang/lang_default.jsn";
    const Value texts = content.read(file);
    const auto require = [&](const std::string& key) {
        if (!texts.asRecord().contains(key)) content.report({file, key}, "is missing");
    };
    for (const ItemRecord& item : data.itemsData) {
        require("item." + item.id + ".name");
        require("item." + item.id + ".desc");
    }
    for (const SkillRecord& skill : data.skillData) {
        require("skill." + skill.id + ".name");
        require("skill." + skill.id + ".desc");
    }
    for (const QuestRecord& quest : data.questData) {
        require("quest." + quest.id + ".name");
        require("quest." + quest.id + ".desc");
    }
    // Map points need a name but no description, and the key of a career is its bare id without an
    // ending.
    for (const MapPoint& point : data.mapData) require("map." + point.id + ".name");
    for (const CareerRecord& career : data.careerData) require("career." + career.id);
}

/// Every property that items, effects, elixirs and growth name has a style of its own, and the plain look resets
/// every body part.
void checkNamedProperties(Content& content, const GameData& data) {
    // propertyStyle answers an unknown property with a style whose name is empty, and that is the
    // sign tested here. The amounts do not matter.
    const auto require = [&](const std::string& file, const std::string& id, const std::string& field,
                             const Amounts& amounts) {
        for (const auto& [name, amount] : amounts) {
            if (propertyStyle(name).name.empty()) content.report({file, id, field}, "no property style for " + name);
        }
    };
    for (const ItemRecord& item : data.itemsData) {
        require("dat/items.jsn", item.id, "properties", item.properties);
        require("dat/items.jsn", item.id, "bag_use_effect", item.bag_use_effect);
    }
    for (const ItemEffectRecord& effect : data.itemEffData)
        require("dat/items_eff.jsn", effect.id, "property", effect.property);
    for (const CareerRecord& career : data.careerData) require("dat/career.jsn", career.id, "upgrade", career.upgrade);
    // A part that the plain look leaves out could keep what an earlier look had put there, so each
    // of these has to be present in it.
    for (const std::string_view part :
         {"head", "body", "face", "arm_1", "arm_2", "arm_3", "waist", "leg", "hair", "shoulder"}) {
        if (!data.roleLooks.plain.contains(part))
            content.report({"dat/role_looks.jsn", "plain"}, "does not reset " + std::string(part));
    }
}

void checkRecipes(Content& content, const GameData& data) {
    // Recipes are reported by their place in the table, counted from 1: the first one appears as
    // "[1]".
    int position = 0;
    for (const CraftRecipe& recipe : data.craftData) {
        const Place place{"dat/craft.jsn", fmt::format("[{}]", ++position)};
        if (!data.itemsData.contains(recipe.item_id.baseId()))
            content.report(place, "no item " + recipe.item_id.text());
        // A recipe without an NPC is allowed. Its materials are looked up by their plain names,
        // while the product goes by its base id.
        if (!recipe.npc.empty() && !data.npcData.contains(recipe.npc)) content.report(place, "no NPC " + recipe.npc);
        for (const auto& [item, amount] : recipe.material) {
            if (!data.itemsData.contains(item)) content.report(place, "no material " + item);
        }
    }
}

// The presence of the files is checked first, so that a missing table is named as such before
// loading is tried. All later checks only read the tables loaded here, so they do not depend on
// each other's order.
void checkData(Content& content) {
    checkFiles(content);
    const GameData data = loadEachRecord(content);
    // The game itself reads the tables in one go.
    content.attempt({}, [&] { GameData(readerOf(content)); });

    // Run for the tables whose records carry an id that other data can refer to. Recipes are left
    // out, as they are known by position.
    checkIds(content, "dat/npc.jsn", data.npcData);
    checkIds(content, "dat/quest.jsn", data.questData);
    checkIds(content, "dat/career.jsn", data.careerData);
    checkIds(content, "dat/items.jsn", data.itemsData);
    checkIds(content, "dat/map.jsn", data.mapData);
    checkIds(content, "dat/skill.jsn", data.skillData);
    checkIds(content, "dat/buff.jsn", data.buffData);
    checkIds(content, "dat/gear.jsn", data.gearData);
    checkIds(content, "dat/items_eff.jsn", data.itemEffData);
    checkIds(content, "dat/battle_array.jsn", data.battleArrayData);
    // Asked for apart from the other references because the code names this skill itself, so no
    // record has to mention it.
    if (!data.skillData.contains(FALLBACK_SKILL))
        content.report({"dat/skill.jsn", std::string(FALLBACK_SKILL)}, "is missing");
    checkProperties(content, data);
    checkItems(content, data);
    checkCareers(content, data);
    checkCards(content, data);
    checkStory(content, data);
    checkMaps(content, data);
    checkNamedProperties(content, data);
    checkRecipes(content, data);
    // The last two checks read a further file and throw when that fails. With an attempt for each,
    // an unreadable sheet is reported and the texts are still checked.
    content.attempt({"images/texture_items.jsn"}, [&] { checkIcons(content, data); });
    content.attempt({"lang/lang_default.jsn"}, [&] { checkTexts(content, data); });
}

// Registers checkData at program start. The order in which constants of different files are
// initialised is not fixed, so no check may count on another having run before it.
const ContentCheck CHECK = checkData;

}  // namespace
}  // namespace gm
