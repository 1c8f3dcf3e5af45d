/*
 * Keeps the quest book, one value of the save in which a quest's entry holds its state and its
 * counters. Accepting writes the entry with the starting counters, counting changes it, finishing
 * sets the state and resetting clears it; all of these go through one writer that saves the game.
 * Conditions are parsed anew at every check, their operands are looked up in counters and save,
 * and each test adds to both the verdict and the text.
 */
#include "game/quest/mgr_quest.h"

#include <algorithm>

#include "game/mgr_game.h"
#include "game/script/script_text.h"

namespace gm {
namespace {

constexpr std::string_view BOOK = "quest";

// A missing operand is absent, one that is not text stands for itself, "@name" reads an integer
// from the game, and other text names a counter. Text without such a counter stays as it is, which
// is how an item id reaches a "got" test.
Value resolve(const List& operands, std::size_t index, const Value& counters, const GameManager& game) {
    if (index >= operands.size()) return {};
    const Value& operand = operands[index];
    if (!operand.isText()) return operand;
    const std::string& name = operand.asText();
    if (name.starts_with('@')) return game.getInt(name.substr(1));
    return counters[name].isAbsent() ? operand : counters[name];
}

std::string fraction(const Value& done, const Value& wanted) {
    return done.toText() + "/" + wanted.toText();
}

// The count is capped for "greater_equal", so 7 of 5 shows "5/5". For "greater" the text names the
// first whole number that passes: 3 against 4 reads "3/5".
QuestProgress compare(std::string_view relation, double a, double b) {
    if (relation == "greater_equal") return {a >= b, fraction(std::min(a, b), b)};
    if (relation == "greater") return {a > b, fraction(a, b + 1)};
    return {relation == "lesser" ? a < b : a <= b, fraction(b, a)};
}

QuestProgress test(const ScriptLine& item, const Value& counters, GameManager& game) {
    Value a = resolve(item.params, 0, counters, game);
    const Value b = resolve(item.params, 1, counters, game);
    if (a == Value("teamcount")) a = game.getSavedTeam().size();

    std::string_view relation = item.command;
    // Comes before the number check below, since texts can be equal too.
    if (relation == "equal") return {a == b, fraction(a, b)};
    if (std::ranges::count(QUEST_RELATIONS, relation) == 0) return {true, ""};
    if (relation == "got") {
        relation = "greater_equal";
        // The item id gives way to the amount owned, and the test goes on as a plain
        // "greater_equal".
        a = game.getItemAmount(a.toText());
    }
    if (!a.isNumber() || !b.isNumber()) return {false, fraction(a, b)};
    return compare(relation, a.asNumber(), b.asNumber());
}

}  // namespace

QuestState QuestManager::getState(std::string_view questId) const {
    return game_.savedQuestState(questId);
}

std::vector<const QuestRecord*> QuestManager::openQuests() const {
    std::vector<const QuestRecord*> open;
    for (const QuestRecord& quest : game_.questData) {
        if (getState(quest.id) == QS_ACCEPTED_UNCOMPLETED) open.push_back(&quest);
    }
    return open;
}

bool QuestManager::accept(std::string_view questId) {
    // A finished quest is still in the book, so it is refused too until it is reset.
    if (getState(questId) != QS_NOT_AVALIABLED) return false;
    writeEntry(questId, Record{{"state", static_cast<int>(QS_ACCEPTED_UNCOMPLETED)},
                               {"data", game_.questData.at(questId).save_data}});
    announce("tip.accept_new_quest", questId);
    return true;
}

bool QuestManager::finish(std::string_view questId) {
    if (getState(questId) == QS_NOT_AVALIABLED) return false;
    Record entry = game_.get(BOOK)[questId].asRecord();
    // Only the state changes: the counters stay in the entry, and the condition is not tested
    // here.
    entry.set("state", static_cast<int>(QS_ACCEPTED_COMPLETED));
    writeEntry(questId, std::move(entry));
    announce("tip.quest_finished", questId);
    return true;
}

void QuestManager::reset(std::string_view questId) {
    writeEntry(questId, {});
}

void QuestManager::inc(std::string_view questId, std::string_view counter, double amount) {
    if (getState(questId) != QS_ACCEPTED_UNCOMPLETED) return;
    Record entry = game_.get(BOOK)[questId].asRecord();
    const Value count = entry["data"][counter];
    if (!count.isNumber()) return;
    // The number test above proves that "data" is there, so the pointer can be followed.
    entry.find("data")->editRecord().set(counter, count.asNumber() + amount);
    writeEntry(questId, std::move(entry));
}

QuestProgress QuestManager::checkCondition(std::string_view questId) const {
    const QuestRecord* quest = game_.questData.find(questId);
    if (!quest || getState(questId) != QS_ACCEPTED_UNCOMPLETED) return {false, "()"};

    const Value counters = game_.get(BOOK)[questId]["data"];
    bool holds = true;
    std::string pieces;
    // Conditions are written like the lines of a script.
    for (const ScriptLine& item : parseScript(quest->condition)) {
        const QuestProgress result = test(item, counters, game_);
        // The loop goes on after a failed test, because the text needs the pieces of the later
        // ones. A quest in progress without conditions holds at once, with "()".
        holds = holds && result.holds;
        pieces += result.text + ",";
    }
    if (!pieces.empty()) pieces.pop_back();
    return {holds, "(" + pieces + ")"};
}

std::optional<std::string> QuestManager::getQuestIdFromNPCId(std::string_view npcId) const {
    for (const QuestRecord* quest : openQuests()) {
        if (quest->end_npc == npcId) return quest->id;
    }
    return {};
}

std::optional<std::string> QuestManager::pickANewQuestId(std::string_view npcId) const {
    if (getQuestIdFromNPCId(npcId)) return {};
    for (const QuestRecord& quest : game_.questData) {
        // An unset pre_quest means that the quest is never picked here, an empty one that nothing
        // has to come before it, and a named one that the other quest must be finished.
        if (quest.npc != npcId || !quest.pre_quest || getState(quest.id) != QS_NOT_AVALIABLED) continue;
        if (quest.pre_quest->empty() || isFinished(*quest.pre_quest)) return quest.id;
    }
    return {};
}

void QuestManager::writeEntry(std::string_view questId, Value entry) {
    // Edits a local book and sets it back whole, so the other entries have to be carried along.
    Value book = game_.get(BOOK);
    book.editRecord().set(questId, std::move(entry));
    game_.set(BOOK, std::move(book));
    game_.save();
}

std::vector<std::string> checkQuestCondition(const QuestRecord& quest,
                                             const std::function<bool(std::string_view itemKey)>& isItem) {
    std::vector<std::string> problems;
    for (const ScriptLine& item : parseScript(quest.condition)) {
        if (std::ranges::count(QUEST_RELATIONS, item.command) == 0) {
            problems.push_back(fmt::format("\"{}\" is no test of a condition", item.command));
        } else if (item.command == "got" && !item.params.empty()) {
            const Value& operand = item.params.front();
            const bool isNamed = operand.isText() && !operand.asText().starts_with('@');
            // A name found in save_data is left alone, because at play the counter's value takes
            // its place and the name itself is never looked up as an item.
            if (isNamed && !quest.save_data.contains(operand.asText()) && !isItem(operand.asText()))
                problems.push_back(fmt::format("\"got\" asks for \"{}\", which is no item", operand.asText()));
        }
    }
    return problems;
}

void QuestManager::announce(std::string_view tipKey, std::string_view questId) {
    // A key in braces shows as its text.
    game_.showtip(tipKey, {"{quest." + std::string(questId) + ".name}"});
}

}  // namespace gm
