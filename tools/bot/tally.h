// What the bot measures on one seed, and the table of many.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace gm {

/// One battle of the world map, as the bot met it.
struct BattleRecord {
    std::string pt;
    int fieldLevel = 0;  ///< As the point's panel showed it.
    int squadLevel = 0;  ///< The squad's average level, rounded down, before the battle.
    bool isBoss = false;
    bool isWon = false;
    bool isAuto = false;
    int rounds = 0;
    int attempt = 0;         ///< 1 for the first battle at the point; 0 on the road.
    bool isOnRoad = false;   ///< Met while walking through a point won before.
    bool isEndless = false;  ///< Waves without end: neither ordinary nor a boss.
};

/// A game from an empty home: how far it went and what it met on the way.
struct Tally {
    int seed = 0;
    bool isFinished = false;
    std::string stop;      ///< Why a game that did not finish stopped.
    std::string furthest;  ///< The point of the highest printed level whose battle was won.
    int furthestLevel = 0;
    std::vector<BattleRecord> battles;
    int heroesHired = 0, heroesLost = 0;
    int coinsFromBattles = 0, coinsFromQuests = 0, coinsFromSales = 0, coinsSpent = 0;
    double gameMinutes = 0, realSeconds = 0;

    /// A battle "at its level" is fought by a squad within one level of the field.
    static bool isAtLevel(const BattleRecord& battle);
    /// The most battles lost at one point before it was first won (or at all, when it never was), and where: the
    /// repeats that the game asked for to go on.
    std::pair<std::string, int> mostTries() const;
    /// The battles fought at the point after it was first won.
    int battlesAfterWon(const std::string& pt) const;
    /// The most battles fought at one point after it was first won, and where: grinding, which the squad chose.
    std::pair<std::string, int> mostAfterWon() const;
};

/// Figures over all the seeds, with the bounds that each must meet.
struct Summary {
    int seeds = 0, finished = 0;
    int ordinary = 0, ordinaryWon = 0, ordinaryInRounds = 0;
    int bosses = 0, bossesFirstTry = 0;
    int mostTries = 0, mostAfterWon = 0;

    void add(const Tally& tally);
    bool meetsBounds() const;
};

/// One line a seed, then the totals and whether each bound is met.
void printTable(std::ostream& out, const std::vector<Tally>& tallies);

}  // namespace gm
