// A player that finishes the game by touch: from an empty home to the ending, on the real screens.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bot/knowledge.h"
#include "bot/tally.h"
#include "drive/driver.h"
#include "game/cell.h"

namespace gm {

class BattleUnit;

/// What one side has left on the field: units standing and their health.
struct Strength {
    int standing = 0;
    double health = 0;
};

/// The heroes that a squad sets out with.
inline constexpr int SQUAD_SIZE = 4;

/// It decides by what shows (nodes, texts, quest marks, the quest log, the map) and by the data files, which a player
/// who knows the game knows too; it acts only by taps and typing. Its figures land in the tally.
class Bot {
public:
    /// The game is started already, on a fresh home. A trace, when given, hears each decision.
    Bot(Driver& driver, Tally& tally, std::function<void(const std::string&)> trace = {});

    /// Plays to the ending, or until the party first stands at the goal when one is given; throws when it cannot go
    /// on, saying where it stands and why.
    void play(const std::string& goal = "");

private:
    /// A hero as the heroes' list shows it.
    struct Hero {
        std::string name, career;
        int level = 1;
    };
    struct Wish {
        std::string hero, slot, item;
    };
    struct LogRow {
        std::string quest;
        bool isFulfilled = false;
    };

    // The plan, in bot.cpp
    void enterGame();
    void playOn(const std::string& goal);
    std::optional<std::string> placeToHandIn();
    std::string nextBattle();
    std::string grindingPoint(int level);
    std::string easiestPoint();
    std::string nearest(const std::vector<std::string>& places);
    bool isLocked(const std::string& pt) const;
    int lossesAt(const std::string& pt) const;
    bool needsTending() const;
    int lossesSinceWon(const std::string& pt) const;
    bool isReachable(const std::string& pt) const;
    std::vector<std::string> route(const std::string& from, const std::string& to) const;
    void readQuestLog();

    // Places, in places.cpp
    /// Talks to every person here who has a quest to give or to take back, hires and tends the squad.
    void visitPlace();
    void talkTo(const std::string& npc);
    bool isTalking(const std::string& npc);
    std::string markOf(const std::string& npc);
    void closeAwards();
    void dismissBoxes();
    void hireHeroes();
    bool hireCheapest();
    bool hireCandidate(const std::string& career);
    void tendSquad();
    void readLevels(const std::string& labels);
    void readRoster();
    void readBooks();
    void spendPoints();
    void wearBest();
    int coinsShown();

    // Traders, in shopping.cpp
    std::vector<Wish> wishesAt(const std::vector<std::string>& goods);
    void buyGear(const std::string& trader);
    void buyBooks(const std::vector<NodePtr>& names);
    int reserve() const;
    int bookReserve() const;

    // The map, in routes.cpp
    void goToMap();
    void chooseSquad();
    /// Walks there and fights its battle.
    void fightAt(const std::string& pt);
    /// Walks to a tavern or stage point and goes in.
    void goToPlace(const std::string& pt);
    void walkTo(const std::string& pt);
    /// One step along the road, to a neighbour or through a portal; the point's battle is fought when it is new.
    void stepTo(const std::string& pt);
    void selectPoint(const std::string& pt);
    std::optional<std::string> nearestInView(const std::string& pt);
    std::string partyPointShown();
    void waitForRest();

    // Battles, in battles.cpp
    void fightHere(const std::string& pt);
    void fightOnRoad(const std::string& pt);
    void playAndRecord(BattleRecord record, int coinsBefore);
    bool playBattle();
    void playTurnByTouch();
    bool isLosing(const Strength& heroesAtStart, const Strength& foesAtStart);
    bool isWinning(const Strength& heroesAtStart, const Strength& foesAtStart);
    bool settle(const std::function<bool()>& isDone);
    void tapCell(Cell cell);
    bool tapSkill(const std::string& skillId);
    int roundShown();

    template <typename... Args>
    void note(fmt::format_string<Args...> format, Args&&... args) {
        if (trace_) trace_(fmt::format(format, std::forward<Args>(args)...));
    }

    Driver& driver_;
    Tally& tally_;
    std::function<void(const std::string&)> trace_;
    Knowledge knowledge_;
    std::string here_;                  ///< Where the party stands.
    std::map<std::string, int> tries_;  ///< Battles fought at each point.
    std::set<std::string> unlocked_;    ///< Points that the quests taken so far have opened.
    std::vector<LogRow> log_;           ///< The quest log as last read.
    int level_ = 1;                     ///< The squad's level as the heroes' list last showed it.
    int squadSize_ = 0;
    int tendedLevel_ = 0;                 ///< The squad's level when it last spent its points and changed its gear.
    std::size_t regroupedAt_ = SIZE_MAX;  ///< The battles fought when the squad last went to hire.
    std::vector<Hero> roster_;
    std::map<std::string, std::map<std::string, int>> worn_;  ///< The level of the piece bought for each slot.
    int lastRounds_ = 0;                                      ///< Of the battle played last.
    bool lastWon_ = false;
    int lastWaves_ = 0;  ///< Of an endless battle played last.
};

}  // namespace gm
