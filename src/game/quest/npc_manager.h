// The NPCs of one place: who offers or takes back which quest, and who answers a touch.
#pragma once

#include "game/quest/npc.h"

namespace gm {

/// While one NPC hands out or takes back a quest, the others keep quiet.
class NpcManager {
public:
    /// The layout is the one whose buttons scripts enable and disable; it may be null.
    NpcManager(App& app, TuiPtr tuiScene) : app_(app), tuiScene_(std::move(tuiScene)) {}
    NpcManager(const NpcManager&) = delete;

    /// Null, leaving the element as it is, when the state of the quests keeps the NPC away.
    Npc* createNPC(NpcOptions options);
    /// Makes an NPC of every element of the layout whose id is "npc" and an NPC's id. Their speech keeps the margin
    /// clear at both sides of the screen.
    void createFromLayout(double speechMargin = 0);

    /// Hands out the quests and marks anew. A quest that is fulfilled is taken back at once.
    void refresh();
    /// A touch on the NPC or its bubble.
    void trigger(std::string_view key);
    /// A touch on any node inside an NPC's element, such as its "btnTrigger".
    void triggerAt(const Node& touched);
    void hideTalk();

    Npc* getNpc(std::string_view key) const;
    Npc* getNpcAt(Cell cell) const;
    const std::vector<std::shared_ptr<Npc>>& npcList() const { return npcList_; }
    TuiObject* tuiScene() const { return tuiScene_.get(); }
    /// Queues the script in which an NPC offers a quest, unless it is still running it.
    void runAcceptScript(Npc& npc, const std::string& questId);

    void clear();

private:
    /// A script that hands out or takes back a quest, from when it is queued until its NPC's runner is empty.
    struct Deal {
        const Npc* npc;
        const std::string* script;
        bool operator==(const Deal&) const = default;
    };

    bool isPresent(const NpcRecord& record) const;
    void refreshOffer(Npc& npc);
    void answer(Npc& npc);
    void startDeal(Npc& npc, const std::string& script);
    void dropEndedDeals();

    App& app_;
    TuiPtr tuiScene_;
    std::vector<std::shared_ptr<Npc>> npcList_;
    std::vector<Deal> deals_;
    const Npc* speaker_ = nullptr;  ///< While there is one, touches on the others are ignored.
};

}  // namespace gm
