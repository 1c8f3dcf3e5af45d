// A person of a tavern or a village: a figure, a quest mark, a speech bubble and a script runner.
#pragma once

#include "common/ui/tui_object.h"
#include "game/cell.h"
#include "game/script/mgr_script.h"
#include "game/ui/spr_role.h"

namespace gm {

class NpcManager;
class TalkBubble;
struct NpcRecord;

/// What an NPC's commands ask of the battlefield that it stands on.
struct NpcGround {
    std::function<void(Cell)> focusTo;
    std::function<void(Cell)> spotlight;
    std::function<void(const std::string& type, Cell)> startParticle;
    /// Toward the nearest unit that is no enemy.
    std::function<Facing(Cell)> facingToPlayer;
};

struct NpcOptions {
    std::string id;
    TuiPtr obj;  ///< The layout element that it stands in, at the element's child "pos".
    /// Where its speech shows, above every figure of the place, so that none covers the words; the element when null.
    GroupPtr speechLayer;
    double speechMargin = 0;  ///< Kept clear at both sides of the screen by its speech.
    double roleScale = 1;
    std::optional<Cell> pos;  ///< On a battlefield only, as is the ground.
    NpcGround battlefield;
};

enum class QuestMark { None, Offer, TakeBack, TooEarly };

class Npc {
public:
    Npc(App& app, NpcManager& manager, NpcOptions options);
    /// Takes figure, mark and bubble out of the element.
    ~Npc();

    const std::string key;  ///< The id that it was made with, under which its manager knows it for good.
    const TuiPtr obj;
    const std::optional<Cell> pos;
    RoleSpritePtr role;
    ScriptRunner script;
    std::optional<std::string> questId;  ///< What it offers or takes back.

    const NpcRecord& record() const { return *record_; }
    /// Takes the id, look and idle animation of another NPC.
    void changeTo(std::string_view npcId);

    QuestMark mark() const { return mark_; }
    void showMark(QuestMark mark);

    void say(const std::string& text);
    /// Completes the text that is being typed, or else lets the script go on.
    void advanceTalk();
    void hideTalk();
    const TalkBubble& bubble() const { return *talk_; }

    /// What the scripts of NPCs and quests can do beyond the runner's own commands.
    static const CommandSet<Npc>& commands();

private:
    static CommandSet<Npc> appearanceCommands();
    static CommandSet<Npc> questCommands();
    static CommandSet<Npc> partyCommands();
    static CommandSet<Npc> screenCommands();

    void dress();
    void addFigure(double roleScale);
    void addMark(double roleScale);
    void addBubble();
    /// Over the figure's head, wherever the element has been put since.
    void placeBubble();
    Cell cell() const;

    App& app_;
    NpcManager& manager_;
    NpcGround ground_;
    GroupPtr speechLayer_;
    double speechMargin_;
    const NpcRecord* record_;
    QuestMark mark_ = QuestMark::None;
    AnimatedSpritePtr headSprite_;
    std::shared_ptr<TalkBubble> talk_;
};

}  // namespace gm
