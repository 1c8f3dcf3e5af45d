/*
 * Answers the bot's questions about the world from the game's own data and layouts: which points
 * border each other, who stands where, and which battles move a quest on. The constructor walks
 * the layouts once and fills the tables of tavern people, point levels and quest names; the const
 * methods then only look things up or scan the map, quest and career data. A quest's battles are
 * found by reading its condition, then searching awards and scripts for what would meet it. Lists
 * come back in the order of the data, which settles ties for the bot.
 */
#include "bot/knowledge.h"

#include <algorithm>
#include <set>

#include "base/number.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/text_utils.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view NPC_PREFIX = "npc";

/// Every node of a layout, depth first.
void walk(const Value& node, const std::function<void(const Value&)>& visit) {
    // The parent comes before its children. Nodes that are not records are visited too, so a
    // visitor has to check the kind before it reads a key.
    visit(node);
    if (const Value* children = node.isRecord() ? node.asRecord().find("children") : nullptr) {
        for (const Value& child : children->asList()) walk(child, visit);
    }
}

// A node that is no record, a missing key and a value that is not text all give "".
std::string textOrEmpty(const Value& node, std::string_view key) {
    const Value* found = node.isRecord() ? node.asRecord().find(key) : nullptr;
    return found && found->isText() ? found->asText() : "";
}

// Empty parts are dropped: "a||b" gives a and b, and an empty text gives no parts at all.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

Knowledge::Knowledge(App& app) : data_(app.mgr_game) {
    // Points can share a layout; the set has each one walked only once.
    std::set<std::string> layouts;
    for (const MapPoint& point : data_.mapData) {
        if (!point.map_tui.empty()) layouts.insert(point.map_tui);
        if (point.style == "tavern" && !point.tavern_tui.empty()) {
            walk(app.mgr_res.requireObj(point.tavern_tui), [&](const Value& node) {
                const std::string id = textOrEmpty(node, "id");
                // "npcAnna" is kept as "anna", the form that placesOf compares exactly; a bare
                // "npc" names nobody and is passed over.
                if (id.starts_with(NPC_PREFIX) && id.size() > NPC_PREFIX.size())
                    tavernPeople_[point.id].push_back(toLower(id.substr(NPC_PREFIX.size())));
            });
        }
    }
    for (const std::string& layout : layouts) {
        walk(app.mgr_res.requireObj(layout), [&](const Value& node) {
            const std::string id = textOrEmpty(node, "id");
            const Value* tag = node.isRecord() ? node.asRecord().find("tag") : nullptr;
            // A point's level is the numeric tag on the layout node that bears the point's id;
            // other nodes are ignored.
            if (data_.mapData.contains(id) && tag && tag->isNumber()) levels_[id] = toInt(tag->asNumber());
        });
    }
    for (const QuestRecord& quest : data_.questData)
        questNames_.emplace_back(app.mgr_lang.getString("quest." + quest.id + ".name"), quest.id);
    // Longest names first, since questOfRow takes the first name that begins the row: with
    // "Wolves" ahead of "Wolves of the North", the longer quest would never be found.
    std::ranges::stable_sort(questNames_, std::greater{}, [](const auto& entry) { return entry.first.size(); });
}

// A point without a tagged node counts as level 0 and so ranks below every point with a positive
// level.
int Knowledge::pointLevel(const std::string& pt) const {
    const auto found = levels_.find(pt);
    return found == levels_.end() ? 0 : found->second;
}

// A boss is a battle point whose range of foes ends at one or lower; a point that gives no amount
// is not one.
bool Knowledge::isBoss(const std::string& pt) const {
    const MapPoint* point = data_.mapData.find(pt);
    return point && point->style == "battle" && point->bf_enemy_amount && point->bf_enemy_amount->max <= 1;
}

bool Knowledge::isEndless(const std::string& pt) const {
    const MapPoint* point = data_.mapData.find(pt);
    return point && point->role_ended_script.find("createEndlessEnemy") != std::string::npos;
}

std::vector<std::string> Knowledge::neighbours(const std::string& pt) const {
    const MapPoint& point = data_.mapData.at(pt);
    std::vector<std::string> next;
    for (const std::string* side : {&point.up, &point.down, &point.left, &point.right}) {
        if (!side->empty()) next.push_back(*side);
    }
    // A portal that names its far end leads there. One that names none leads to every point that
    // names it, so a link written on one side can be walked both ways.
    if (point.style == "portal") {
        if (!point.portal.empty()) {
            next.push_back(point.portal);
        } else {
            for (const MapPoint& other : data_.mapData) {
                if (other.portal == pt) next.push_back(other.id);
            }
        }
    }
    return next;
}

std::vector<std::string> Knowledge::placesOf(const std::string& npc) const {
    std::vector<std::string> places;
    for (const MapPoint& point : data_.mapData) {
        const auto people = tavernPeople_.find(point.id);
        const bool inTavern = people != tavernPeople_.end() && std::ranges::count(people->second, npc) > 0;
        if (inTavern || std::ranges::count(point.stage_npc, npc) > 0) places.push_back(point.id);
    }
    return places;
}

std::vector<std::string> Knowledge::pointsWithEnemies(const std::vector<std::string>& careers) const {
    std::vector<std::string> points;
    for (const MapPoint& point : data_.mapData) {
        if (point.style != "battle") continue;
        const bool meets = std::ranges::any_of(
            point.bf_enemy, [&](const std::string& enemy) { return std::ranges::count(careers, enemy) > 0; });
        if (meets) points.push_back(point.id);
    }
    return points;
}

std::vector<std::string> Knowledge::pointsFor(const std::string& questId) const {
    const QuestRecord& quest = data_.questData.at(questId);
    std::vector<std::string> points;
    for (const std::string& test : split(quest.condition, '|')) {
        // For "got:fur,3" the text after the colon splits into "fur" and "3", and the subject is
        // "fur". Without a colon, npos + 1 wraps to 0 and the whole test is split.
        const std::vector<std::string> parts = split(test.substr(std::min(test.find(':') + 1, test.size())), ',');
        if (parts.empty()) continue;
        const std::string& subject = parts.front();
        if (test.starts_with("got:")) {
            std::vector<std::string> droppers;
            // An item can come from a foe or from the point itself, so both the careers and the
            // points that award it are searched.
            for (const CareerRecord& career : data_.careerData) {
                if (career.item_award.contains(subject)) droppers.push_back(career.id);
            }
            for (const MapPoint& point : data_.mapData) {
                if (point.item_award.contains(subject)) points.push_back(point.id);
            }
            for (const std::string& pt : pointsWithEnemies(droppers)) points.push_back(pt);
        } else if (subject == "@summary_battle_won") {
            // Any battle counts towards this total, so every battle point serves.
            for (const MapPoint& point : data_.mapData) {
                if (point.style == "battle") points.push_back(point.id);
            }
        } else {
            // Other counts are raised by scripts: either a career's when it is killed, which leads
            // to the points where it can appear, or a point's own when its battle ends.
            const std::string counted = "questInc:" + questId + "," + subject;
            std::vector<std::string> counters;
            for (const CareerRecord& career : data_.careerData) {
                if (career.killed_script.find(counted) != std::string::npos) counters.push_back(career.id);
            }
            for (const std::string& pt : pointsWithEnemies(counters)) points.push_back(pt);
            for (const MapPoint& point : data_.mapData) {
                if (point.role_ended_script.find(counted) != std::string::npos) points.push_back(point.id);
            }
        }
    }
    // One point can serve several tests or both sources. The first mention is kept in place,
    // because nextBattle sorts stably and this order decides between equals.
    std::vector<std::string> unique;
    for (const std::string& pt : points) {
        if (std::ranges::count(unique, pt) == 0) unique.push_back(pt);
    }
    return unique;
}

std::vector<std::string> Knowledge::unlocksOf(const std::string& questId) const {
    std::vector<std::string> points;
    for (const std::string& line : split(data_.questData.at(questId).accept_script, '<')) {
        // Splitting at '<' takes that sign off each tag: "x<br>unlockMap:p1<br>y" gives "x",
        // "br>unlockMap:p1" and "br>y", of which only the second matches and yields "p1".
        constexpr std::string_view UNLOCK = "br>unlockMap:";
        if (line.starts_with(UNLOCK)) points.push_back(line.substr(UNLOCK.size()));
    }
    return points;
}

std::optional<std::string> Knowledge::questOfRow(const std::string& row) const {
    for (const auto& [name, id] : questNames_) {
        // The row goes on after the name with its counts, hence the prefix test. An empty name
        // would match every row and is skipped.
        if (!name.empty() && row.starts_with(name)) return id;
    }
    return std::nullopt;
}

}  // namespace gm
