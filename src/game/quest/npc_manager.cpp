/*
 * Decides which NPCs stand in a place, gives each its quest and mark, and turns touches into
 * scripts. refresh sets the quest of each NPC and starts taking back the first fulfilled one,
 * while trigger and answer start the script that fits the state of the quest. Scripts that offer
 * or take back a quest go through startDeal, which lists them in deals_ so that none is queued
 * twice. The entry points refresh, trigger and runAcceptScript first call dropEndedDeals, since
 * deals_ and speaker_ are not updated when a script runs out.
 */
#include "game/quest/npc_manager.h"

#include <algorithm>

#include "common/text_utils.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"

namespace gm {
namespace {

constexpr std::string_view ELEMENT_PREFIX = "npc";

}  // namespace

// A record with appear_quest is judged by that list alone: one matching entry is enough, and
// disappear_quest is not looked at. Without it the NPC is present unless an entry of
// disappear_quest matches, so a record with both lists empty is present.
bool NpcManager::isPresent(const NpcRecord& record) const {
    const auto holds = [&](const Amounts::Entry& pair) {
        // The amount of an entry is a quest state as a number: a quest paired with 2 matches while
        // its state has the value 2.
        return static_cast<int>(app_.mgr_quest.getState(pair.name)) == pair.amount;
    };
    if (!record.appear_quest.empty()) return std::ranges::any_of(record.appear_quest, holds);
    return std::ranges::none_of(record.disappear_quest, holds);
}

Npc* NpcManager::createNPC(NpcOptions options) {
    if (!isPresent(app_.mgr_game.npcData.at(options.id))) return nullptr;
    // The list holds shared pointers so that an NPC keeps its address when the list grows; deals_
    // and speaker_ point straight at it.
    return npcList_.emplace_back(std::make_shared<Npc>(app_, *this, std::move(options))).get();
}

void NpcManager::createFromLayout(double speechMargin) {
    if (!tuiScene_) return;
    std::vector<TuiPtr> elements;
    // The elements are collected first, so nothing createNPC does to the layout can disturb the
    // walk through it.
    tuiScene_->tui_begin_with(ELEMENT_PREFIX, [&](TuiObject& node) { elements.push_back(node.handle<TuiObject>()); });
    for (const TuiPtr& element : elements) {
        // Speech shows above the place's every figure and piece of furniture, the later ones included.
        Group* place = element->parent();
        // The element "npcSmith" yields the id "smith", so the ids in npcData that a layout refers
        // to must be in lower case.
        createNPC({.id = toLower(getSuffix(element->id, ELEMENT_PREFIX)),
                   .obj = element,
                   .speechLayer = place ? std::static_pointer_cast<Group>(place->shared_from_this()) : nullptr,
                   .speechMargin = speechMargin});
    }
}

void NpcManager::refresh() {
    dropEndedDeals();
    const QuestManager& quests = app_.mgr_quest;
    Npc* taker = nullptr;
    for (const auto& npc : npcList_) {
        npc->questId = quests.getQuestIdFromNPCId(npc->key);
        if (!npc->questId) {
            refreshOffer(*npc);
            continue;
        }
        const QuestRecord& quest = app_.mgr_game.questData.at(*npc->questId);
        npc->script.run(quest.init_script);
        npc->showMark(QuestMark::TakeBack);
        if (!quests.checkCondition(quest.id).holds) {
            npc->script.run(quest.uncomplete_script);
            speaker_ = nullptr;
        } else if (!taker) {
            // If two NPCs have fulfilled quests, the first in the list is served now and the other
            // keeps its mark until a touch or a later refresh.
            taker = npc.get();
        }
    }
    if (!taker) return;
    // Waits until the loop is over, when every NPC has its quest and mark.
    startDeal(*taker, app_.mgr_game.questData.at(*taker->questId).complete_script);
    speaker_ = taker;
}

void NpcManager::refreshOffer(Npc& npc) {
    npc.questId = app_.mgr_quest.pickANewQuestId(npc.key);
    npc.showMark(npc.questId ? QuestMark::Offer : QuestMark::None);
    if (!npc.questId) return;
    npc.script.run(app_.mgr_game.questData.at(*npc.questId).init_script);
    speaker_ = nullptr;
}

void NpcManager::trigger(std::string_view key) {
    dropEndedDeals();
    Npc* npc = getNpc(key);
    // Relies on dropEndedDeals above: a speaker whose script has run out would otherwise still
    // silence the others.
    if (!npc || (speaker_ && speaker_ != npc)) return;
    if (npc->script.isPaused()) return npc->advanceTalk();
    // A touch while the NPC's deal is under way, but not paused, is dropped.
    if (std::ranges::count(deals_, npc, &Deal::npc) == 0) answer(*npc);
}

void NpcManager::answer(Npc& npc) {
    speaker_ = nullptr;
    if (!npc.questId) return npc.script.run(npc.record().trigger_script);

    const QuestRecord& quest = app_.mgr_game.questData.at(*npc.questId);
    switch (app_.mgr_quest.getState(quest.id)) {
        case QS_NOT_AVALIABLED: speaker_ = &npc; return startDeal(npc, quest.accept_script);
        case QS_ACCEPTED_UNCOMPLETED: npc.showMark(QuestMark::TooEarly); return npc.script.run(quest.uncomplete_script);
        case QS_ACCEPTED_COMPLETED: return startDeal(npc, quest.complete_script);
    }
}

void NpcManager::triggerAt(const Node& touched) {
    // Climbs from the touched node to the root, so the innermost NPC element wins.
    for (const Node* node = &touched; node; node = node->parent()) {
        for (const auto& npc : npcList_) {
            if (npc->obj.get() == node) return trigger(npc->key);
        }
    }
}

void NpcManager::runAcceptScript(Npc& npc, const std::string& questId) {
    dropEndedDeals();
    startDeal(npc, app_.mgr_game.questData.at(questId).accept_script);
}

void NpcManager::startDeal(Npc& npc, const std::string& script) {
    // Scripts are compared by address, not by text, so the string must stay in the quest table
    // while the deal lasts.
    const Deal deal{&npc, &script};
    if (std::ranges::count(deals_, deal) > 0) return;
    // Listed before it runs, so a script that leads back here finds its own deal.
    deals_.push_back(deal);
    npc.script.run(script);
}

void NpcManager::dropEndedDeals() {
    std::erase_if(deals_, [](const Deal& deal) { return deal.npc->script.isIdle(); });
    if (speaker_ && speaker_->script.isIdle()) speaker_ = nullptr;
}

void NpcManager::hideTalk() {
    for (const auto& npc : npcList_) npc->hideTalk();
}

Npc* NpcManager::getNpc(std::string_view key) const {
    const auto found = std::ranges::find_if(npcList_, [&](const auto& npc) { return npc->key == key; });
    return found == npcList_.end() ? nullptr : found->get();
}

Npc* NpcManager::getNpcAt(Cell cell) const {
    // An NPC without a pos matches no cell.
    const auto found = std::ranges::find_if(npcList_, [&](const auto& npc) { return npc->pos == cell; });
    return found == npcList_.end() ? nullptr : found->get();
}

void NpcManager::clear() {
    // These point into npcList_ and so are emptied before the NPCs go.
    deals_.clear();
    speaker_ = nullptr;
    npcList_.clear();
}

}  // namespace gm
