/*
 * Builds an NPC out of a figure, a quest mark and a speech bubble, and passes talk between its
 * script and the bubble. The constructor puts up the parts and then starts the script; the
 * destructor takes them down. Speech starts through say, and advanceTalk either completes the
 * typed text or resumes the script.
 */
#include "game/quest/npc.h"

#include "common/ui/ui_talk.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/quest/npc_manager.h"

namespace gm {
namespace {

constexpr double HEAD_HEIGHT = 42;

const char* animationOf(QuestMark mark) {
    if (mark == QuestMark::TakeBack) return "icon_quest_f";
    return mark == QuestMark::TooEarly ? "icon_quest_u" : "icon_quest";
}

}  // namespace

Npc::Npc(App& app, NpcManager& manager, NpcOptions options)
    : key(options.id),
      obj(std::move(options.obj)),
      pos(options.pos),
      script(app),
      app_(app),
      manager_(manager),
      ground_(std::move(options.battlefield)),
      speechLayer_(std::move(options.speechLayer)),
      speechMargin_(options.speechMargin),
      record_(&app.mgr_game.npcData.at(key)) {
    addFigure(options.roleScale);
    addMark(options.roleScale);
    addBubble();
    script.install(commands(), *this);
    // Last of all, because the script may at once use the figure, the mark or the bubble.
    script.run(record_->init_script);
}

// The element is shared and can outlive the NPC, so the parts must be taken out explicitly.
Npc::~Npc() {
    role->removeSelf();
    headSprite_->removeSelf();
    talk_->removeSelf();
}

void Npc::addFigure(double roleScale) {
    role = obj->add<RoleSprite>(app_);
    role->moveTo(obj->node("pos").position());
    role->xScale *= roleScale;
    role->yScale *= roleScale;
    role->setModel(app_.mgr_game.roleLooks.plain);
    dress();
}

void Npc::dress() {
    obj->id = record_->id;
    role->setModel(record_->model);
    role->setAnimation(record_->sprite_idle);
    role->play();
}

void Npc::addMark(double roleScale) {
    headSprite_ = app_.asprite.newSprite(app_.mgr_game.commonSpriteData);
    headSprite_->moveTo({role->x, role->y - HEAD_HEIGHT * roleScale});
    // The element's own xScale is multiplied in to cancel its mirroring: in an element at -1, -1
    // times -1 keeps the icon the right way round.
    headSprite_->xScale = ROLE_SCALE * obj->xScale;
    headSprite_->yScale = ROLE_SCALE;
    headSprite_->isVisible = false;
    obj->insert(headSprite_);
}

void Npc::addBubble() {
    // Taps on the figure reach it before the bubble's catcher, wherever the bubble is drawn.
    talk_ = std::make_shared<TalkBubble>(app_, TalkOptions{.sideMargin = speechMargin_,
                                                           .onTouch = [this](TalkBubble&) { manager_.trigger(key); },
                                                           .touchLayer = speechLayer_ ? obj : nullptr});
    talk_->setShown(false);
    if (speechLayer_) return speechLayer_->insert(talk_);
    // Undoes the element's scale so that the words keep their size: an element at 0.5 gives the
    // bubble 2.
    talk_->xScale = 1 / obj->xScale;
    talk_->yScale = 1 / obj->yScale;
    obj->insert(0, talk_);
    placeBubble();
}

void Npc::placeBubble() {
    const Point head{role->x, role->y - HEAD_HEIGHT};
    // The speech layer has other coordinates than the element, so the head's position is converted
    // by way of the content's.
    talk_->moveTo(speechLayer_ ? speechLayer_->contentToLocal(obj->localToContent(head)) : head);
}

void Npc::changeTo(std::string_view npcId) {
    // Only the record and the look change: the key stays, and the new record's init_script is not
    // run.
    record_ = &app_.mgr_game.npcData.at(npcId);
    dress();
}

void Npc::showMark(QuestMark mark) {
    mark_ = mark;
    headSprite_->isVisible = mark != QuestMark::None;
    if (headSprite_->setAnimation(animationOf(mark))) headSprite_->play();
}

void Npc::say(const std::string& text) {
    // Hiding comes before the start; done afterwards, it could finish and cover the text just
    // begun.
    manager_.hideTalk();
    placeBubble();
    talk_->setText(text);
    talk_->start(TALK_INTERVAL);
}

void Npc::advanceTalk() {
    if (talk_->isFinished()) {
        script.resume();
    } else {
        talk_->finish();
        talk_->setShown(true);
    }
}

void Npc::hideTalk() {
    talk_->finish();
    talk_->setShown(false);
}

Cell Npc::cell() const {
    // Battlefield commands need a cell, and an NPC made without one has none to give.
    if (!pos) fail("{} does not stand on a battlefield", key);
    return *pos;
}

}  // namespace gm
