// The player's quests: their states, their counters and whether they are fulfilled.
#pragma once

#include <functional>
#include <optional>

#include "base/value.h"
#include "game/constants.h"

namespace gm {

class GameManager;
struct QuestRecord;

/// What a quest's condition can test. An item with any other operator is passed over.
inline constexpr std::array<std::string_view, 6> QUEST_RELATIONS = {"equal",   "greater_equal", "lesser_equal",
                                                                    "greater", "lesser",        "got"};

struct QuestProgress {
    bool holds = false;
    std::string text;  ///< One piece for each condition: "(3/5,1/1)".
};

/// The quest book. It works on the save at every call, so it stays true when the save is replaced. Every change asks
/// for a save.
class QuestManager {
public:
    /// Leaves for the battle of a map point, at that level or its own. False, leaving the scene as it is, when the
    /// point is locked or has no battlefield.
    using BattleStarter = std::function<bool(const std::string& mapId, std::optional<int> level)>;

    QuestManager(GameManager& game, BattleStarter goBattle) : goBattle(std::move(goBattle)), game_(game) {}

    const BattleStarter goBattle;

    QuestState getState(std::string_view questId) const;
    bool isFinished(std::string_view questId) const { return getState(questId) == QS_ACCEPTED_COMPLETED; }
    /// Those in progress, in the order of the quest table.
    std::vector<const QuestRecord*> openQuests() const;

    /// False when the quest is in the book already. Throws for an unknown quest.
    bool accept(std::string_view questId);
    /// False when the quest is not in the book.
    bool finish(std::string_view questId);
    /// Takes the quest out of the book, so that it can be offered again.
    void reset(std::string_view questId);
    /// Does nothing unless the quest is in progress and has that number counter.
    void inc(std::string_view questId, std::string_view counter, double amount = 1);
    /// Never holds for a quest that is not in progress.
    QuestProgress checkCondition(std::string_view questId) const;

    /// A quest in progress that the NPC takes back.
    std::optional<std::string> getQuestIdFromNPCId(std::string_view npcId) const;
    /// A quest that the NPC can offer; none while the NPC waits for another.
    std::optional<std::string> pickANewQuestId(std::string_view npcId) const;

private:
    void writeEntry(std::string_view questId, Value entry);
    void announce(std::string_view tipKey, std::string_view questId);

    GameManager& game_;
};

/// What the content check finds wrong with a quest's condition: a test that is not one of QUEST_RELATIONS, which
/// would pass whatever the player does, or an item of a "got" test that `isItem` denies.
std::vector<std::string> checkQuestCondition(const QuestRecord& quest,
                                             const std::function<bool(std::string_view itemKey)>& isItem);

/// The tutorial's quest. Much of the game stays shut until it is finished.
inline constexpr std::string_view TUTORIAL_QUEST = "learn_battle_array";

}  // namespace gm
