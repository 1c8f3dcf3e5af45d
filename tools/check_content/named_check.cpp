// The texts, sounds, animations and layouts that the game code asks for by name are there.
#include <fmt/format.h>

#include <set>

#include "check_content/content.h"
#include "check_content/data_tables.h"
#include "common/ui/asprite.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/sprite_data.h"
#include "game/constants.h"

namespace gm {
namespace {

// Looked up in the language file under "tip." plus the name, so the prefix is left out here.
const std::vector<std::string> TIPS = {
    "server_failed",     "you_r_banned",        "error",      "accept_new_quest", "quest_finished",
    "road_unlocked",     "no_enough_coin",      "role_hired", "team_is_full",     "wait",
    "not_enough_emblem", "cannot_get_this_item"};
// Captions asked for whatever the tables hold; captionsNamed adds those that the records name, and
// its set keeps a name that comes from both only once.
const std::vector<std::string> CAPTIONS = {"recruited",    "bound",           "passive_skill",
                                           "hand_require", "offhand_require", "no_skill"};

/// How many numbered name texts there are: first names by sex, then last names.
constexpr int MALE_FIRST_NAMES = 77;
constexpr int FEMALE_FIRST_NAMES = 64;
constexpr int LAST_NAMES = 78;

const std::vector<std::string> SOUNDS = {"tip", "click", "equip", "victory"};

// Animations that dat/sprite_common.jsn must hold; no module of that file is asked for.
const std::vector<std::string> QUEST_MARKS = {"icon_quest", "icon_quest_f", "icon_quest_u"};
const std::vector<std::string> BODY_ANIMATIONS = {"stand", "move",    "attack", "block", "hurt", "die",     "jump",
                                                  "work",  "fishing", "dig",    "stun",  "sit",  "victory", "portrait"};
// Modules rather than animations: checkSprites looks these up among the module names of the same
// sprite file as the animations above.
const std::vector<std::string> BODY_PARTS = {"head",  "body",  "face", "arm_1", "arm_2",
                                             "arm_3", "waist", "leg",  "hair",  "shoulder"};

// Only the presence of these files is tested against this list; what a layout holds is checked for
// every .tui file, listed here or not.
const std::vector<std::string> LAYOUTS = {
    "obj_tip.tui",           "obj_item_tip.tui",       "obj_item_lost_tip.tui",   "pop_msgbox.tui",
    "pop_msgbox_remote.tui", "pop_recruit.tui",        "pop_role_equipment.tui",  "item_item_name.tui",
    "item_item_text.tui",    "item_item_property.tui", "item_item_desc.tui",      "item_bag_equipabled_item.tui",
    "pop_role_info.tui",     "ui_player_info.tui",     "ui_skillinfo_button.tui", "pop_upgrade.tui"};
// One of these ids is enough to make a layout count as a HUD, so a label added here is at once
// demanded of every layout that holds another of them.
const std::vector<std::string> HUD_LABELS = {"lblCoin", "lblEmblem", "lblGem", "lblArenaBadge"};

/// Every caption that a list of an item's or a skill's kinds can ask for.
std::set<std::string> captionsNamed(const GameData& data) {
    std::set<std::string> names(CAPTIONS.begin(), CAPTIONS.end());
    // emplace builds a string from the view; insert would not compile here, as that conversion is
    // explicit.
    for (const std::string_view property : PROPERTIES_SORT) names.emplace(property);
    // Only the names matter, so a property with an amount of zero needs its caption as well.
    const auto addAmounts = [&](const Amounts& amounts) {
        for (const auto& [name, amount] : amounts) names.insert(name);
    };
    for (const ItemRecord& item : data.itemsData) {
        names.insert(item.category);
        names.insert(item.style);
        names.insert(item.genre);
        addAmounts(item.properties);
    }
    for (const ItemEffectRecord& effect : data.itemEffData) addAmounts(effect.property);
    for (const CareerRecord& career : data.careerData) {
        names.insert(career.available_genre.begin(), career.available_genre.end());
        addAmounts(career.upgrade);
    }
    for (const SkillRecord& skill : data.skillData) {
        names.insert(skill.style);
        names.insert(skill.hand_require.begin(), skill.hand_require.end());
        names.insert(skill.offhand_require.begin(), skill.offhand_require.end());
        addAmounts(skill.dmg);
    }
    // An empty genre has no caption.
    names.erase("");
    return names;
}

void checkTexts(Content& content, const GameData& data) {
    const std::string file = "lang/lang_default.jsn";
    const Value texts = content.read(file);
    // Tests that the key is there, not that its text is filled in, and goes on after a miss, so
    // that one run can list several missing keys.
    const auto require = [&](const std::string& key) {
        if (!texts.asRecord().contains(key)) content.report({file, key}, "is missing");
    };
    for (const std::string& tip : TIPS) require("tip." + tip);
    // The box in which a newer cloud copy of the save takes over.
    require("msgbox.found_newer_save");
    for (const std::string& caption : captionsNamed(data)) require("caption." + caption);
    // The numbers start at 1 and the last one counts: with 77 names the keys run from
    // name.first.m.1 to name.first.m.77, and a gap between them is reported.
    for (int i = 1; i <= MALE_FIRST_NAMES; ++i) require(fmt::format("name.first.m.{}", i));
    for (int i = 1; i <= FEMALE_FIRST_NAMES; ++i) require(fmt::format("name.first.f.{}", i));
    for (int i = 1; i <= LAST_NAMES; ++i) require(fmt::format("name.last.{}", i));
}

void checkSounds(Content& content) {
    for (const std::string& sound : SOUNDS) {
        const std::string file = "audio/sfx_" + sound + ".mp3";
        if (!content.exists(file)) content.report({file}, "is missing");
    }
}

void checkSprites(Content& content) {
    const auto require = [&](const std::string& file, const std::vector<std::string>& animations,
                             const std::vector<std::string>& modules) {
        const SpriteDataPtr sprite = content.app().asprite.newSpriteData(file);
        for (const std::string& name : animations) {
            if (!sprite->anim.contains(name)) content.report({file, name}, "is no animation");
        }
        for (const std::string& name : modules) {
            if (!sprite->moduleNames.contains(name)) content.report({file, name}, "is no module");
        }
    };
    // Each file has an attempt of its own, so that one that fails to load does not keep the other
    // from being checked.
    content.attempt({"dat/sprite_common.jsn"}, [&] { require("dat/sprite_common.jsn", QUEST_MARKS, {}); });
    content.attempt({"dat/sprite_body.jsn"}, [&] { require("dat/sprite_body.jsn", BODY_ANIMATIONS, BODY_PARTS); });
}

/// A HUD shows all four counters; an NPC element marks where its role stands.
void checkLayoutNodes(Content& content, const std::string& file) {
    const TuiPtr root = content.app().mgr_tui.load(file, {}, {.noCache = true});
    const auto holds = [&](const std::string& id) { return root->tui_all(id) != nullptr; };
    // A layout with none of the labels is no HUD and passes. One with lblCoin and lblGem alone is
    // reported twice, for lblEmblem and for lblArenaBadge.
    if (std::ranges::any_of(HUD_LABELS, holds)) {
        for (const std::string& label : HUD_LABELS) {
            if (!holds(label)) content.report({file, label}, "is missing from a HUD");
        }
    }
    root->tui_begin_with("npc", [&](TuiObject& element) {
        if (!element.tui_all("pos")) content.report({file, element.id}, "holds no child \"pos\"");
    });
    root->tui_removeSelf();
}

/// One career tile for every career that a player can hire.
void checkRecruitTiles(Content& content, const GameData& data) {
    const std::string file = "pop_recruit.tui";
    const TuiPtr root = content.app().mgr_tui.load(file, {}, {.noCache = true});
    for (const CareerRecord& career : data.careerData) {
        // The prefix marks the careers for hire; the others need no tile. A career "c_x" asks for
        // the element "layer_c_x".
        if (career.id.starts_with("c_") && !root->tui_all("layer_" + career.id))
            content.report({file, "layer_" + career.id}, "is missing");
    }
    root->tui_removeSelf();
}

void checkNamed(Content& content) {
    // Loaded once for both the texts and the recruit tiles, which read the same records.
    const GameData data = loadEachRecord(content);
    content.attempt({"lang/lang_default.jsn"}, [&] { checkTexts(content, data); });
    checkSounds(content);
    checkSprites(content);
    for (const std::string& file : LAYOUTS) {
        if (!content.exists(file)) content.report({file}, "is missing");
    }
    for (const std::string& file : content.files(".tui")) {
        content.attempt({file}, [&] { checkLayoutNodes(content, file); });
    }
    // A missing file has been reported by the loop over LAYOUTS, so it is passed over here instead
    // of being reported a second time.
    if (content.exists("pop_recruit.tui"))
        content.attempt({"pop_recruit.tui"}, [&] { checkRecruitTiles(content, data); });
}

// checkNamed is local to this file, so this constant is the only way by which it is handed on to
// be run.
const ContentCheck CHECK = checkNamed;

}  // namespace
}  // namespace gm
