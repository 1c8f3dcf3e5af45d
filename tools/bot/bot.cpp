#include "bot/bot.h"

#include <algorithm>
#include <deque>
#include <tuple>

#include <fmt/ranges.h>

#include "base/error.h"
#include "drive/node_query.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "platform/scenes.h"

namespace gm {
namespace {

constexpr const char* NICKNAME = "Rowan";
/// Battles after which a game that has not ended is taken for stuck.
constexpr int MOST_BATTLES = 600;
/// The squad meets a boss only at its level, and an ordinary point from a level below it.
constexpr int ORDINARY_MARGIN = 0;
constexpr double MENU_TIME = 500;
/// Levels below the squad's within which it grinds by choice.
constexpr int GRINDING_SPAN = 3;
/// Battles that the squad fights at one point after it was won, by choice: to grow before it goes on, or for a quest
/// that another point serves as well.
constexpr int MOST_GRINDS = 3;
/// Battles at a quest's point that count as one level more when the bot chooses where to go.
constexpr int TRIES_PER_LEVEL = 3;

/// "(3/5,1/1)" at the end of a row of the quest log: whether every count has reached its goal.
bool isFulfilledRow(std::string_view row) {
    const std::size_t open = row.rfind('(');
    if (open == std::string_view::npos || !row.ends_with(')')) return false;
    std::string_view counts = row.substr(open + 1, row.size() - open - 2);
    while (!counts.empty()) {
        const std::size_t comma = std::min(counts.find(','), counts.size());
        const std::string_view count = counts.substr(0, comma);
        const std::size_t slash = count.find('/');
        if (slash == std::string_view::npos) return false;
        if (std::stod(std::string(count.substr(0, slash))) < std::stod(std::string(count.substr(slash + 1))))
            return false;
        counts.remove_prefix(std::min(comma + 1, counts.size()));
    }
    return true;
}

}  // namespace

Bot::Bot(Driver& driver, Tally& tally, std::function<void(const std::string&)> trace)
    : driver_(driver), tally_(tally), trace_(std::move(trace)), knowledge_(driver.app()) {
    here_ = driver.app().mgr_game.mapData.begin()->id;
}

void Bot::play(const std::string& goal) {
    enterGame();
    playOn(goal);
    tally_.isFinished = true;
}

void Bot::enterGame() {
    driver_.untilScene("scn_mainmenu");
    driver_.untilOverlay("pop_policy");
    driver_.tap("btnYes");
    driver_.untilOverlay("");
    driver_.tap("btnStart");
    driver_.untilOverlay("pop_new_nickname");
    driver_.type(NICKNAME);
    driver_.tap("btnOK");
    driver_.untilOverlay("");
    driver_.tap("btnStart");
    driver_.untilScene("scn_opening");
    driver_.tap("btnContinue");
    driver_.untilScene("scn_tavern");
}

void Bot::playOn(const std::string& goal) {
    const SceneManager& scenes = driver_.app().scenes;
    while (scenes.sceneName() != "scn_ending" && (goal.empty() || here_ != goal)) {
        if (static_cast<int>(tally_.battles.size()) > MOST_BATTLES) fail("no end after {} battles", MOST_BATTLES);
        const bool isInPlace = scenes.sceneName() == "scn_tavern" || scenes.sceneName() == "scn_stage";
        if (isInPlace) visitPlace();
        // A stage point has no quest log: the map has.
        if (scenes.sceneName() != "scn_tavern") goToMap();
        readQuestLog();
        if (scenes.sceneName() == "scn_map" && needsTending() && regroupedAt_ != tally_.battles.size()) {
            regroupedAt_ = tally_.battles.size();
            // Heroes fell, a battle was lost or levels were gained: the tavern of the region hires new heroes, and
            // the squad spends its points and puts on better gear before it goes on.
            const std::string tavern = knowledge_.data().mapData.at(here_).tavern_id;
            note("regroup at {}", tavern);
            goToPlace(tavern);
            continue;
        }
        const std::optional<std::string> place = placeToHandIn();
        if (place && !(isInPlace && *place == here_)) {
            note("hand in at {}", *place);
            goToPlace(*place);
            continue;
        }
        fightAt(nextBattle());
    }
}

bool Bot::needsTending() const {
    if (squadSize_ < SQUAD_SIZE || level_ > tendedLevel_) return true;
    const auto lastAtPoint = std::ranges::find_if(tally_.battles.rbegin(), tally_.battles.rend(),
                                                  [](const BattleRecord& battle) { return !battle.isOnRoad; });
    return lastAtPoint != tally_.battles.rend() && !lastAtPoint->isWon;
}

void Bot::readQuestLog() {
    if (!driver_.canTap("btnQuest") && driver_.canTap("btnMenuExtend")) {
        // On the map the quest log waits in the folded menu.
        driver_.tap("btnMenuExtend");
        driver_.wait(MENU_TIME);
    }
    driver_.tap("btnQuest");
    driver_.untilOverlay("pop_quest");
    log_.clear();
    for (const NodePtr& row : driver_.findAll("layerList/lblName")) {
        const std::optional<std::string> text = textOf(row);
        if (!text) continue;
        const std::optional<std::string> quest = knowledge_.questOfRow(*text);
        if (!quest) continue;
        log_.push_back({*quest, isFulfilledRow(*text)});
        note("quest log: {}", *text);
        for (const std::string& pt : knowledge_.unlocksOf(*quest)) unlocked_.insert(pt);
    }
    driver_.tap("btnClose");
    driver_.untilOverlay("");
}

std::optional<std::string> Bot::placeToHandIn() {
    for (const LogRow& row : log_) {
        if (!row.isFulfilled) continue;
        const std::vector<std::string> places = knowledge_.placesOf(knowledge_.data().questData.at(row.quest).end_npc);
        if (std::ranges::count(places, here_) > 0) return here_;
        if (!places.empty()) return nearest(places);
    }
    return std::nullopt;
}

std::string Bot::nearest(const std::vector<std::string>& places) {
    std::string best;
    std::size_t bestLength = SIZE_MAX;
    for (const std::string& place : places) {
        if (!isReachable(place)) continue;
        const std::size_t length = route(here_, place).size();
        if (length < bestLength) best = place, bestLength = length;
    }
    if (best.empty()) fail("none of the places {} can be reached from {}", fmt::join(places, ", "), here_);
    return best;
}

std::string Bot::nextBattle() {
    std::vector<std::string> targets;
    for (const LogRow& row : log_) {
        if (row.isFulfilled) continue;
        for (const std::string& pt : knowledge_.pointsFor(row.quest)) {
            if (isReachable(pt)) targets.push_back(pt);
        }
    }
    if (targets.empty()) fail("no open quest leads to a battle that can be reached from {}", here_);
    // A point fought often without the quest moving on gives way, as a player tries another place for the same thing.
    // So does one already fought often after it was won, where another serves the quest as well.
    std::ranges::stable_sort(targets, {}, [&](const std::string& pt) {
        return std::pair{tally_.battlesAfterWon(pt) >= MOST_GRINDS,
                         knowledge_.pointLevel(pt) + tries_[pt] / TRIES_PER_LEVEL};
    });
    const std::string& target = targets.front();
    note("aim: {} (level {}), squad level {}", target, knowledge_.pointLevel(target), level_);
    // A point that beat the squad is met again only a level higher for each loss since it was last won.
    const int wanted =
        std::min(MAX_LEVEL, knowledge_.pointLevel(target) - (knowledge_.isBoss(target) ? 0 : ORDINARY_MARGIN) +
                                lossesSinceWon(target));
    if (squadSize_ < SQUAD_SIZE) {
        // The purse could not fill the squad: the easiest battle won before earns the coins first.
        const std::string easiest = easiestPoint();
        if (!easiest.empty()) return easiest;
    }
    // At the highest level no grinding makes the squad stronger: the point is met again by a whole squad.
    if (level_ >= wanted || (level_ >= MAX_LEVEL && squadSize_ >= SQUAD_SIZE)) return target;
    const std::string grind = grindingPoint(level_);
    return grind.empty() ? target : grind;
}

/// A repeatable battle won before within the squad's level, and near it where there is one: the highest, then the least
/// fought, then the nearest; "" for none.
std::string Bot::grindingPoint(int level) {
    std::string best;
    std::tuple<bool, int, int, std::size_t> bestRank;
    for (const MapPoint& point : knowledge_.data().mapData) {
        if (point.style != "battle" || !point.can_repeat || knowledge_.isBoss(point.id)) continue;
        const int pointLevel = knowledge_.pointLevel(point.id);
        if (tries_[point.id] == 0 || pointLevel > level || !isReachable(point.id)) continue;
        // A point that beats the squad more often than not is no place to grind.
        if (lossesAt(point.id) * 2 > tries_[point.id]) continue;
        if (tally_.battlesAfterWon(point.id) >= MOST_GRINDS) continue;
        // Foes of a point far below the squad grow with it, and not all of them grow gently.
        const bool isFar = pointLevel < level - GRINDING_SPAN;
        const std::tuple<bool, int, int, std::size_t> rank{isFar, -pointLevel, tries_[point.id],
                                                           route(here_, point.id).size()};
        if (best.empty() || rank < bestRank) best = point.id, bestRank = rank;
    }
    return best;
}

/// The repeatable battle won before whose point has the lowest level; "" for none.
std::string Bot::easiestPoint() {
    std::string best;
    for (const MapPoint& point : knowledge_.data().mapData) {
        if (point.style != "battle" || !point.can_repeat || knowledge_.isBoss(point.id)) continue;
        if (tries_[point.id] == 0 || lossesAt(point.id) * 2 > tries_[point.id] || !isReachable(point.id)) continue;
        if (best.empty() || knowledge_.pointLevel(point.id) < knowledge_.pointLevel(best)) best = point.id;
    }
    return best;
}

int Bot::lossesAt(const std::string& pt) const {
    return static_cast<int>(std::ranges::count_if(
        tally_.battles, [&](const BattleRecord& battle) { return battle.pt == pt && !battle.isWon; }));
}

int Bot::lossesSinceWon(const std::string& pt) const {
    int losses = 0;
    for (const BattleRecord& battle : tally_.battles) {
        if (battle.pt != pt) continue;
        losses = battle.isWon ? 0 : losses + 1;
    }
    return losses;
}

bool Bot::isLocked(const std::string& pt) const {
    return knowledge_.data().mapData.at(pt).is_locked && !unlocked_.contains(pt);
}

bool Bot::isReachable(const std::string& pt) const {
    return pt == here_ || !route(here_, pt).empty();
}

/// The points to walk through, the goal last; empty when there is no open way.
std::vector<std::string> Bot::route(const std::string& from, const std::string& to) const {
    std::map<std::string, std::string> cameFrom{{from, ""}};
    std::deque<std::string> open{from};
    while (!open.empty() && !cameFrom.contains(to)) {
        const std::string pt = open.front();
        open.pop_front();
        // A walk goes on only through points where the party may stand.
        const MapPoint& point = knowledge_.data().mapData.at(pt);
        const bool isThrough = pt == from || point.is_transit_point || point.style != "battle";
        if (!isThrough) continue;
        for (const std::string& next : knowledge_.neighbours(pt)) {
            if (cameFrom.contains(next) || isLocked(next)) continue;
            cameFrom[next] = pt;
            open.push_back(next);
        }
    }
    if (!cameFrom.contains(to) || from == to) return {};
    std::vector<std::string> steps;
    for (std::string pt = to; pt != from; pt = cameFrom.at(pt)) steps.push_back(pt);
    std::ranges::reverse(steps);
    return steps;
}

}  // namespace gm
