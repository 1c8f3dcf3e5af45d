// The role record: a hero, a recruit, an ally or an enemy, and the career that it is copied from.
#pragma once

#include <array>

#include "game/data/field_forms.h"
#include "game/items/item_key.h"
#include "platform/display/geometry.h"

namespace gm {

inline constexpr std::string_view HUMANOID_SPRITE = "sprite_body";

/// In the order in which they are dressed and their items count.
inline constexpr std::array<std::string_view, 6> EQUIPMENT_SLOTS = {"hat",  "body",  "offhand",
                                                                    "hand", "shoes", "accessory"};

/// The items that a role wears, by slot.
class Equipment {
public:
    struct Entry {
        std::string slot;
        ItemKey key;
    };

    /// Empty when nothing is worn there.
    ItemKey operator[](std::string_view slot) const;
    /// An empty key empties the slot.
    void set(std::string_view slot, ItemKey key);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

/// Numbers of the name texts in the language files.
struct NameRecord {
    std::string sexual;  ///< "m" or "f".
    int first = 1, last = 1;
};

struct SkillEntry {
    std::string id;
    int cd = 0;              ///< Rounds until it can be cast again.
    bool availabled = true;  ///< Whether the role holds the weapons that it needs.
    ItemKey equipment;       ///< The item that grants it, if any.
};

/// What belongs to the career rather than to the role: completing a hero takes it afresh from the career table.
struct CareerTraits {
    std::string comment, race, style, icon;
    std::string attribute;  ///< "sun", "moon" or "star".
    std::string main_att;   ///< "str", "int" or "agi".
    std::string sprite;     ///< The sprite data file, without folder and ending.
    std::optional<Size> asprite_rect;
    double height = 0;
    double scale = 1;
    double price = 0;              ///< To hire, per level.
    bool first_hire_free = false;  ///< Signs on for nothing while the team has no hero.
    bool allow_equipment_skill = false;
    bool dead_clear = false;  ///< The corpse leaves the field.
    Amounts upgrade;          ///< What one step of growth may add.
    Names available_genre;
    Names immune_skill;
    AnimationSets ani;
    std::optional<Range> coin_award;
    Amounts item_award;  ///< Item id to its chance in percent.
    Amounts init_buff;   ///< Buff id to duration.
    std::string killed_script;

    bool isHumanoid() const { return sprite == HUMANOID_SPRITE; }
};

/// The saved form holds base values. The computed form, made by assetRoleData, adds what equipment and attributes give.
struct RoleData : CareerTraits {
    std::string id, career;  ///< Both name the career.
    std::optional<int> sid;  ///< The hero's serial, from hiring on.
    Value ver;               ///< The game's version at hiring or the last respec.
    std::string sexual;
    std::optional<NameRecord> name;
    NameMap model;
    Equipment equipment;
    std::vector<SkillEntry> skill;
    Names upgrade_skill;  ///< What is left to learn.
    int level = 1;
    double exp = 0;  ///< Within the level.
    int upgrade_point = 0, used_upgrade_point = 0, elixir_count = 0, dead_count = 0;
    bool skillSorted = false;
    bool helmet_visible = true;
    bool isAlly = false, isElite = false, locked = false;
    bool ignore_two_hand_equipment = false;
    std::string small_icon;
    NameMap audio;
    /// Every other number by name: "max_hp", "phy_dmg", "str", in battle "hp", and whatever items or elixirs name.
    Amounts stats;
    /// The record that this was read from, so that saving loses nothing that this version does not know.
    Record source;

    bool hasSkill(std::string_view skillId) const;
    /// A number, flag or text by its name, as scripts ask for it; absent when there is none.
    Value field(std::string_view fieldName) const;
    /// Adds to a stat, or to "exp", "level" or "upgrade_point".
    void addToField(std::string_view fieldName, double amount);

    /// A role of a save or of the server.
    static RoleData parse(const Fields& fields);
    /// A record of the career table.
    static RoleData parse(std::string id, const Fields& fields);
    /// For the saved form only.
    Value toValue() const;
};

/// A career is the role that all its members start as.
using CareerRecord = RoleData;

/// Null when no role has that serial.
const RoleData* findRole(const std::vector<RoleData>& roles, int sid);

}  // namespace gm
