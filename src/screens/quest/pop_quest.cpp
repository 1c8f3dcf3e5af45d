/*
 * Lists the open quests once, when the popup's Did phase arrives, and does not refresh them
 * afterwards. show sets onItemCreate before adding ids, so the callback is there when rows are
 * wanted.
 */
#include "screens/quest/pop_quest.h"

#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"

namespace gm {
namespace {

constexpr double ROW_HEIGHT = 96;

}  // namespace

void PopQuest::create() {
    loadLayout("pop_quest.tui");
}

void PopQuest::show(ScenePhase phase) {
    if (phase != ScenePhase::Did) return;
    list_ = addList<std::string>(tui().node("pnlInner"), tui().node("layerList"),
                                 {.hideScrollBar = false, .arrowfile = LIST_ARROW});
    list_->onItemCreate = [this](const std::string& questId, const TuiListener& listener) {
        const TuiPtr row = loadRow("item_quest.tui", listener, *list_, ROW_HEIGHT);
        // The progress text from checkCondition follows the name directly, with no separator added
        // here.
        row->label("lblName").setText(text("quest." + questId + ".name") + app.mgr_quest.checkCondition(questId).text);
        row->label("lblDesc").setText(text("quest." + questId + ".desc"));
        return row;
    };
    for (const QuestRecord* quest : app.mgr_quest.openQuests()) list_->add(quest->id);
    // With no open quest the list stays empty and this label takes its place.
    tui().node("lblEmpty").isVisible = list_->count() == 0;
}

void PopQuest::destroy() {
    app.mgr_game.prepareHide();
    // A popup destroyed before its Did phase has no list yet.
    if (list_) list_->uninit();
}

void PopQuest::onPress(std::string_view id, TuiObject&) {
    if (id == "btnClose") closeOverlay(app);
}

}  // namespace gm
