/*
 * Reads role and career records into RoleData and writes them back. Parsing takes the fields that
 * have a member by name, gathers the remaining numbers into stats and keeps the whole record as
 * source. Writing starts from a copy of that source and lays the present values over it, so
 * unknown fields survive and defaults that were absent stay absent. Both directions depend on the
 * same list of typed names and on the same defaults: a new field needs its entry in TYPED_FIELDS,
 * a line in the reader and a line in the writer.
 */
#include "game/roles/role_data.h"

#include <algorithm>

#include "base/error.h"
#include "base/number.h"
#include "common/pair_list.h"
#include "common/text_utils.h"

namespace gm {
namespace {

// Any field that begins with this is an animation set, whatever follows, so the set names need no
// entry in TYPED_FIELDS.
constexpr std::string_view ANIMATION_PREFIX = "ani_";

/// The fields that have a member of their own. Every other number is a stat.
constexpr auto TYPED_FIELDS = std::to_array<std::string_view>({"comment",
                                                               "race",
                                                               "style",
                                                               "icon",
                                                               "attribute",
                                                               "main_att",
                                                               "sprite",
                                                               "asprite_rect",
                                                               "height",
                                                               "scale",
                                                               "price",
                                                               "first_hire_free",
                                                               "allow_equipment_skill",
                                                               "dead_clear",
                                                               "upgrade",
                                                               "available_genre",
                                                               "immune_skill",
                                                               "coin_award",
                                                               "item_award",
                                                               "init_buff",
                                                               "killed_script",
                                                               "id",
                                                               "career",
                                                               "sid",
                                                               "ver",
                                                               "sexual",
                                                               "name",
                                                               "model",
                                                               "equipment",
                                                               "skill",
                                                               "upgrade_skill",
                                                               "level",
                                                               "exp",
                                                               "upgrade_point",
                                                               "used_upgrade_point",
                                                               "elixir_count",
                                                               "dead_count",
                                                               "skillSorted",
                                                               "helmet_visible",
                                                               "isAlly",
                                                               "isElite",
                                                               "locked",
                                                               "ignore_two_hand_equipment",
                                                               "small_icon",
                                                               "audio"});

// readStats and the clean-up at the end of toValue both rely on this test. A numeric field with a
// member but without an entry in the list would also turn up as a stat and be written twice.
bool isTyped(std::string_view name) {
    return name.starts_with(ANIMATION_PREFIX) || std::ranges::count(TYPED_FIELDS, name) > 0;
}

// "w:10|h:20" gives a size of 10 by 20. An absent or empty field gives none, while a field with
// only one of the two numbers is rejected.
std::optional<Size> readSize(const Fields& fields, std::string_view name) {
    const Record pairs = readPairs(fields, name);
    if (pairs.empty()) return {};
    const auto width = pairs["w"].toNumber(), height = pairs["h"].toNumber();
    // The next line reads both numbers unchecked, so it relies on reject not returning.
    if (!width || !height) fields.reject(name, "expected w:a|h:b");
    return Size{*width, *height};
}

// An absent name and an empty text both mean that the role has none; anything else is read as a
// table with its three parts.
std::optional<NameRecord> readName(const Fields& fields) {
    const Value& value = fields["name"];
    if (value.isAbsent() || (value.isText() && value.asText().empty())) return {};
    const Fields name = fields.child("name");
    return NameRecord{.sexual = name.text("sexual"), .first = name.whole("first"), .last = name.whole("last")};
}

// Going through set keeps one entry for each slot and leaves out slots with an empty key.
Equipment readEquipment(const Fields& fields) {
    Equipment equipment;
    for (const auto& [slot, key] : readNameMap(fields, "equipment")) equipment.set(slot, ItemKey(key));
    return equipment;
}

// Accepts names in the forms that readNames knows, or a list in which plain ids and records may be
// mixed. skillsValue writes such mixed lists.
std::vector<SkillEntry> readSkills(const Fields& fields) {
    std::vector<SkillEntry> skills;
    const Value& value = fields["skill"];
    // An absent field, a text and an empty list all take this way.
    if (!value.isList() || value.asList().empty()) {
        for (std::string& id : readNames(fields, "skill")) skills.push_back({.id = std::move(id)});
        return skills;
    }
    int position = 0;
    for (const Value& entry : value.asList()) {
        // Counted from 1, and only used to name the faulty entry in messages.
        ++position;
        if (!entry.isRecord()) {
            if (entry.toText().empty()) fields.reject("skill", fmt::format("entry {} is no skill", position));
            skills.push_back({.id = entry.toText()});
            continue;
        }
        // Only the id has no default. A plain id therefore means the same as a record with cd 0,
        // availabled true and no equipment.
        const Fields skill(entry, fmt::format("{}: skill[{}]", fields.where(), position));
        skills.push_back({.id = skill.text("id"),
                          .cd = skill.whole("cd", 0),
                          .availabled = readFlag(skill, "availabled", true),
                          .equipment = ItemKey(skill.text("equipment", ""))});
    }
    return skills;
}

// Text that reads as a number counts as a stat too. Flags are passed over, and whatever is not a
// number remains in source alone.
Amounts readStats(const Fields& fields) {
    Amounts stats;
    for (const auto& [name, value] : fields.record()) {
        if (isTyped(name) || value.isBool()) continue;
        if (const auto number = value.toNumber()) stats.set(name, *number);
    }
    return stats;
}

// Each default here must equal the one that writeTraits gives to put for the same field. If scale
// were read as 1 but written against 0, saving would add "scale" to every record that had none,
// and a real 0 would be lost.
CareerTraits readTraits(const Fields& fields) {
    return {.comment = fields.text("comment", ""),
            .race = fields.text("race", ""),
            .style = fields.text("style", ""),
            .icon = fields.text("icon", ""),
            .attribute = fields.text("attribute", ""),
            .main_att = fields.text("main_att", ""),
            .sprite = fields.text("sprite", ""),
            .asprite_rect = readSize(fields, "asprite_rect"),
            .height = fields.number("height", 0),
            .scale = fields.number("scale", 1),
            .price = fields.number("price", 0),
            .first_hire_free = readFlag(fields, "first_hire_free", false),
            .allow_equipment_skill = readFlag(fields, "allow_equipment_skill", false),
            .dead_clear = readFlag(fields, "dead_clear", false),
            .upgrade = readAmounts(fields, "upgrade"),
            .available_genre = readNames(fields, "available_genre"),
            .immune_skill = readNames(fields, "immune_skill"),
            .ani = readAnimationSets(fields),
            .coin_award = readRange(fields, "coin_award"),
            .item_award = readAmounts(fields, "item_award"),
            .init_buff = readAmounts(fields, "init_buff"),
            .killed_script = fields.text("killed_script", "")};
}

// Writing. A field that the record did not hold is written only when it differs from what its absence means, so
// that allies keep having no upgrade points and enemies no name.

class Writer {
public:
    // The source is held by reference and must outlive the writer. The output begins as its copy,
    // which is what carries unknown fields through.
    explicit Writer(const Record& source) : source_(source), out_(source) {}

    // With 1 as the meaning of absence, a level of 1 is left out if the source had no level, a
    // level of 2 is added, and a source that held 5 gets the 1 written over it.
    void put(std::string_view name, Value value, const Value& absentMeans) {
        if (source_.contains(name) || !(value == absentMeans)) out_.set(name, std::move(value));
    }
    // For fields without a default: an absent value removes the field, even one that came with the
    // source.
    void putOptional(std::string_view name, Value value) {
        if (value.isAbsent()) return out_.erase(name);
        out_.set(name, std::move(value));
    }
    /// An empty table stays as it was held, such as the blank look of a career.
    void putTable(std::string_view name, Value table) {
        // If the source held a table, an empty one is still written, so that taking off the last
        // item is saved. Only an absent field or a text is left alone.
        const Value& held = source_[name];
        if (table.isTable() && (table.isList() ? table.asList().empty() : table.asRecord().empty()) &&
            (held.isAbsent() || held.isText())) {
            return;
        }
        out_.set(name, std::move(table));
    }
    // Also removes fields that were copied from the source.
    void erase(std::string_view name) { out_.erase(name); }
    // Moves the result out, so this is the last call on a writer.
    Record take() { return std::move(out_); }

private:
    const Record& source_;
    Record out_;
};

// Joins with "|", the form that readNames splits: two names give "a|b". No names give an empty
// text, which the callers pass to put as the meaning of absence.
Value namesValue(const Names& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "|") + name;
    return text;
}

// Amounts of 2 for "str" and 1 for "agi" give "str:2|agi:1".
Value pairsValue(const Amounts& amounts) {
    std::string text;
    for (const auto& [name, amount] : amounts)
        text += fmt::format("{}{}:{}", text.empty() ? "" : "|", name, numberText(amount));
    return text;
}

Value nameMapValue(const NameMap& map) {
    Record record;
    for (const auto& [key, value] : map) record.set(key, value);
    return record;
}

// A skill in its initial state shrinks to its bare id. One with cd 2 becomes a record with id and
// cd, and the other two parts join only when they differ from what readSkills assumes.
Value skillsValue(const std::vector<SkillEntry>& skills) {
    List list;
    for (const SkillEntry& skill : skills) {
        if (skill.cd == 0 && skill.availabled && skill.equipment.empty()) {
            list.emplace_back(skill.id);
            continue;
        }
        Record entry{{"id", skill.id}, {"cd", skill.cd}};
        if (!skill.availabled) entry.set("availabled", false);
        if (!skill.equipment.empty()) entry.set("equipment", skill.equipment.text());
        list.emplace_back(std::move(entry));
    }
    return list;
}

// The flag selects the written form: plain "a|b" text for an unsorted list, the text of a table
// for a sorted one.
Value learnableValue(const Names& names, bool isSorted) {
    if (!isSorted) return namesValue(names);
    List list(names.begin(), names.end());
    return table2Str(list);
}

// The counterpart of readTraits, field by field. asprite_rect and coin_award have no default
// value, so they go through putOptional and vanish when unset.
void writeTraits(Writer& out, const CareerTraits& traits) {
    out.put("comment", traits.comment, "");
    out.put("race", traits.race, "");
    out.put("style", traits.style, "");
    out.put("icon", traits.icon, "");
    out.put("attribute", traits.attribute, "");
    out.put("main_att", traits.main_att, "");
    out.put("sprite", traits.sprite, "");
    out.putOptional("asprite_rect", traits.asprite_rect
                                        ? Value(fmt::format("w:{}|h:{}", numberText(traits.asprite_rect->width),
                                                            numberText(traits.asprite_rect->height)))
                                        : Value());
    out.put("height", traits.height, 0);
    out.put("scale", traits.scale, 1);
    out.put("price", traits.price, 0);
    out.put("first_hire_free", traits.first_hire_free, false);
    out.put("allow_equipment_skill", traits.allow_equipment_skill, false);
    out.put("dead_clear", traits.dead_clear, false);
    out.put("upgrade", pairsValue(traits.upgrade), "");
    out.put("available_genre", namesValue(traits.available_genre), "");
    out.put("immune_skill", namesValue(traits.immune_skill), "");
    // The sets are held without the prefix, which is put back here.
    for (const auto& [name, variants] : traits.ani)
        out.put(std::string(ANIMATION_PREFIX) + name, namesValue(variants), "");
    out.putOptional("coin_award", traits.coin_award ? Value(fmt::format("min:{}|max:{}", traits.coin_award->min,
                                                                        traits.coin_award->max))
                                                    : Value());
    out.put("item_award", pairsValue(traits.item_award), "");
    out.put("init_buff", pairsValue(traits.init_buff), "");
    out.put("killed_script", traits.killed_script, "");
}

}  // namespace

// id and career stand in for each other: a record with only one of them gets both members filled
// with it, and one with both keeps them apart.
RoleData RoleData::parse(const Fields& fields) {
    RoleData role;
    // Assigns just the inherited part of the role.
    static_cast<CareerTraits&>(role) = readTraits(fields);
    role.career = fields.text("career", "");
    role.id = fields.text("id", role.career);
    if (role.career.empty()) role.career = role.id;
    if (const auto sid = fields.optionalNumber("sid")) role.sid = toInt(*sid);
    // Kept as the raw value, whatever its type, and written back the same way.
    role.ver = fields["ver"];
    role.sexual = fields.text("sexual", "");
    role.name = readName(fields);
    role.model = readNameMap(fields, "model");
    role.equipment = readEquipment(fields);
    role.skill = readSkills(fields);
    role.upgrade_skill = readNames(fields, "upgrade_skill");
    role.level = fields.whole("level", 1);
    role.exp = fields.number("exp", 0);
    role.upgrade_point = fields.whole("upgrade_point", 0);
    role.used_upgrade_point = fields.whole("used_upgrade_point", 0);
    role.elixir_count = fields.whole("elixir_count", 0);
    role.dead_count = fields.whole("dead_count", 0);
    role.skillSorted = readFlag(fields, "skillSorted", false);
    role.helmet_visible = readFlag(fields, "helmet_visible", true);
    role.isAlly = readFlag(fields, "isAlly", false);
    role.isElite = readFlag(fields, "isElite", false);
    role.locked = readFlag(fields, "locked", false);
    role.ignore_two_hand_equipment = readFlag(fields, "ignore_two_hand_equipment", false);
    role.small_icon = fields.text("small_icon", "");
    role.audio = readNameMap(fields, "audio");
    role.stats = readStats(fields);
    // toValue needs the untouched record to tell which fields were present and which stats have
    // gone since.
    role.source = fields.record();
    return role;
}

// The key of the table is the id. A record may repeat it but not contradict it.
RoleData RoleData::parse(std::string id, const Fields& fields) {
    RoleData career = parse(fields);
    // Asks for the field first, because parse fills an absent id from "career", and that may
    // rightly differ from the key. The comparison has to come before the id is overwritten.
    if (fields.has("id") && career.id != id) fields.reject("id", fmt::format("\"{}\" differs from the key", career.id));
    career.id = id;
    // Without a "career" field the member would hold what parse took from the id, or nothing, so
    // it is set to the key.
    if (!fields.has("career")) career.career = std::move(id);
    return career;
}

// A computed role must not come here: the bonuses of its items and attributes would be saved as
// base values and added again when the role is next completed.
Value RoleData::toValue() const {
    Writer out(source);
    writeTraits(out, *this);
    out.put("id", id, "");
    // Written against the id, since parse takes an absent career from there.
    out.put("career", career, id);
    out.putOptional("sid", sid ? Value(*sid) : Value());
    out.putOptional("ver", ver);
    out.put("sexual", sexual, "");
    out.putOptional(
        "name", name ? Value(Record{{"sexual", name->sexual}, {"first", name->first}, {"last", name->last}}) : Value());
    out.putTable("model", nameMapValue(model));
    // Slots without an item are not among the entries, so a bare role yields an empty record,
    // which putTable treats specially.
    Record worn;
    for (const auto& [slot, key] : equipment) worn.set(slot, key.text());
    out.putTable("equipment", std::move(worn));
    out.putTable("skill", skillsValue(skill));
    out.put("upgrade_skill", learnableValue(upgrade_skill, skillSorted), "");
    out.put("level", level, 1);
    out.put("exp", exp, 0);
    out.put("upgrade_point", upgrade_point, 0);
    out.put("used_upgrade_point", used_upgrade_point, 0);
    out.put("elixir_count", elixir_count, 0);
    out.put("dead_count", dead_count, 0);
    out.put("skillSorted", skillSorted, false);
    out.put("helmet_visible", helmet_visible, true);
    out.put("isAlly", isAlly, false);
    out.put("isElite", isElite, false);
    out.put("locked", locked, false);
    out.put("ignore_two_hand_equipment", ignore_two_hand_equipment, false);
    out.put("small_icon", small_icon, "");
    out.putTable("audio", nameMapValue(audio));
    // Stats that were taken away go; numbers that are no stats, such as "level", were never among them.
    for (const auto& [name, value] : source) {
        // Repeats the conditions of readStats, so only a field that was read as a stat can be
        // erased. Without this a removed stat would come back from the source copy at the next
        // load.
        if (!isTyped(name) && !value.isBool() && value.toNumber() && !stats.contains(name)) out.erase(name);
    }
    // A stat kept as it was written, numeric text included, is left in its own form.
    for (const auto& [name, amount] : stats) {
        // A source text "12" stays a text while the stat is 12; at 13 the number replaces it. A
        // stat that the source lacks has no number to compare and is written.
        if (source[name].toNumber() != amount) out.putOptional(name, amount);
    }
    return out.take();
}

}  // namespace gm
