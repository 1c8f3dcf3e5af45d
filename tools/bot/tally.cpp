/*
 * Turns the battles recorded in each game into figures and holds their totals against fixed
 * bounds. printTable adds each Tally to a fresh Summary for its own line and to a running one,
 * which meetsBounds judges at the end. The counts for each point scan the battles in stored order,
 * so the records must stand in the order in which they were fought. Fights on the road are left
 * out of those counts, yet Summary::add takes them as ordinary battles when they are at level.
 */
#include "bot/tally.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>

namespace gm {
namespace {

// Both ends are included. The table's heading spells out 3-8 as plain text, so a change here needs
// one there.
constexpr int FEWEST_ROUNDS = 3, MOST_ROUNDS = 8;
// The totals line writes these bounds as plain text too, 85% and 40-80%, and must be changed along
// with them.
constexpr double ORDINARY_WINS = 0.85, BOSS_FIRST_TRY_LOW = 0.4, BOSS_FIRST_TRY_HIGH = 0.8;
/// No point is fought more than three times over to go on: neither lost before it is first won, nor fought again after.
constexpr int MOST_TRIES = 3;

// An empty whole gives 0 instead of a division by zero, so a lower bound is missed when nothing
// was counted.
double share(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole : 0;
}

// Rounds for display only, while the bounds use the exact share: 11 of 13 prints as 85% and still
// misses 0.85.
std::string percent(int part, int whole) {
    return whole > 0 ? fmt::format("{}/{} {:.0f}%", part, whole, 100 * share(part, whole)) : "-";
}

bool isInRounds(const BattleRecord& battle) {
    return battle.rounds >= FEWEST_ROUNDS && battle.rounds <= MOST_ROUNDS;
}

}  // namespace

// The distance counts both ways: a squad of level 5 is at level on fields 4, 5 and 6.
bool Tally::isAtLevel(const BattleRecord& battle) {
    return std::abs(battle.squadLevel - battle.fieldLevel) <= 1;
}

// Lost, lost, won, lost at one point counts 2, because the first win closes the point. With no
// losses the result is an empty name and 0.
std::pair<std::string, int> Tally::mostTries() const {
    std::map<std::string, int> losses;
    std::set<std::string> won;
    std::pair<std::string, int> most{"", 0};
    for (const BattleRecord& battle : battles) {
        // The road's fights come unasked: they repeat no point.
        if (battle.isOnRoad || won.contains(battle.pt)) continue;
        if (battle.isWon) {
            won.insert(battle.pt);
            continue;
        }
        const int count = ++losses[battle.pt];
        // Only a greater count replaces the leader, so on a tie the point that got there first is
        // named.
        if (count > most.second) most = {battle.pt, count};
    }
    return most;
}

int Tally::battlesAfterWon(const std::string& pt) const {
    // -1 means not won yet; the first win sets 0 and each later battle adds one. Lost, won, lost,
    // won gives 2.
    int after = -1;
    for (const BattleRecord& battle : battles) {
        if (battle.isOnRoad || battle.pt != pt) continue;
        if (after >= 0) {
            ++after;
        } else if (battle.isWon) {
            after = 0;
        }
    }
    // A point that was never won gives 0, not -1.
    return std::max(after, 0);
}

std::pair<std::string, int> Tally::mostAfterWon() const {
    std::map<std::string, int> after;
    std::set<std::string> won;
    std::pair<std::string, int> most{"", 0};
    for (const BattleRecord& battle : battles) {
        if (battle.isOnRoad) continue;
        if (!won.contains(battle.pt)) {
            // The winning battle itself is not counted, only those that follow it, won or lost.
            if (battle.isWon) won.insert(battle.pt);
            continue;
        }
        const int count = ++after[battle.pt];
        if (count > most.second) most = {battle.pt, count};
    }
    return most;
}

void Summary::add(const Tally& tally) {
    ++seeds;
    finished += tally.isFinished ? 1 : 0;
    for (const BattleRecord& battle : tally.battles) {
        if (battle.isEndless) continue;
        if (battle.isBoss) {
            // Later attempts at a boss enter no figure, so bosses counts first tries and not
            // fights.
            if (battle.attempt != 1) continue;
            ++bosses;
            bossesFirstTry += battle.isWon ? 1 : 0;
        } else if (Tally::isAtLevel(battle)) {
            ++ordinary;
            ordinaryWon += battle.isWon ? 1 : 0;
            // Counts won battles only, since its share is taken of ordinaryWon.
            ordinaryInRounds += battle.isWon && isInRounds(battle) ? 1 : 0;
        }
    }
    // The worst seed decides: these are maxima over the seeds, not sums.
    mostTries = std::max(mostTries, tally.mostTries().second);
    mostAfterWon = std::max(mostAfterWon, tally.mostAfterWon().second);
}

// Bosses are bounded from both sides, so winning too many on the first try fails as well. With no
// boss or no ordinary battle met, the share is 0 and the result is false.
bool Summary::meetsBounds() const {
    const double firstTry = share(bossesFirstTry, bosses);
    return finished == seeds && share(ordinaryWon, ordinary) >= ORDINARY_WINS &&
           share(ordinaryInRounds, ordinaryWon) >= ORDINARY_WINS && firstTry >= BOSS_FIRST_TRY_LOW &&
           firstTry <= BOSS_FIRST_TRY_HIGH && mostTries <= MOST_TRIES && mostAfterWon <= MOST_TRIES;
}

void printTable(std::ostream& out, const std::vector<Tally>& tallies) {
    out << fmt::format(
        "{:>4} {:>8} {:>7} {:>16} {:>16} {:>12} {:>10} {:>10} {:>6} {:>8} {:>8} {:>8} {:>7} {:>6} {:>8}  {}\n", "seed",
        "finished", "battles", "ordinary won", "won in 3-8 rds", "boss 1st try", "most tries", "after won", "lost",
        "battle $", "quest $", "spent $", "game h", "real s", "furthest", "stop");
    Summary all;
    for (const Tally& tally : tallies) {
        Summary one;
        // The same add fills the line and the totals, so both follow the same rules of what
        // counts.
        one.add(tally);
        all.add(tally);
        const auto [pt, tries] = tally.mostTries();
        const auto [grindPt, grinding] = tally.mostAfterWon();
        out << fmt::format(
            "{:>4} {:>8} {:>7} {:>16} {:>16} {:>12} {:>10} {:>10} {:>6} {:>8} {:>8} {:>8} {:>7.1f} {:>6.0f} {:>8}  "
            "{}\n",
            tally.seed, tally.isFinished ? "yes" : "no", tally.battles.size(), percent(one.ordinaryWon, one.ordinary),
            percent(one.ordinaryInRounds, one.ordinaryWon), percent(one.bossesFirstTry, one.bosses),
            fmt::format("{} {}", tries, pt), fmt::format("{} {}", grinding, grindPt), tally.heroesLost,
            tally.coinsFromBattles, tally.coinsFromQuests, tally.coinsSpent, tally.gameMinutes / 60, tally.realSeconds,
            tally.furthest, tally.stop);
    }
    out << fmt::format(
        "\nfinished {}/{}; ordinary battles at their level won {} (bound 85%); won ones lasting {}-{} "
        "rounds {} (bound 85%); bosses won on the first try {} (bounds 40-80%); most losses at one "
        "point before it was first won {} (bound {}); most battles at one point after it was won {} (bound {})\n",
        all.finished, all.seeds, percent(all.ordinaryWon, all.ordinary), FEWEST_ROUNDS, MOST_ROUNDS,
        percent(all.ordinaryInRounds, all.ordinaryWon), percent(all.bossesFirstTry, all.bosses), all.mostTries,
        MOST_TRIES, all.mostAfterWon, MOST_TRIES);
    out << (all.meetsBounds() ? "every bound is met\n" : "a bound is missed\n");
}

}  // namespace gm
