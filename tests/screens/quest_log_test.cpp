// The quest log lists what is in hand, with progress, and nothing that is done.
#include "hub_test.h"

namespace gm {
namespace {

class QuestLogTest : public HubTest {
protected:
    // The names come in the order findAll gives the labels, progress suffix included. A node of
    // that id that is no TuiLabel makes the cast throw.
    std::vector<std::string> names() {
        std::vector<std::string> shown;
        for (const NodePtr& node : findAll("lblName")) shown.push_back(dynamic_cast<TuiLabel&>(*node).getText());
        return shown;
    }
    std::string name(std::string_view questId) {
        return app().mgr_lang.getString(fmt::format("quest.{}.name", questId));
    }
};

TEST_F(QuestLogTest, ListsTheQuestsInHandWithTheirProgress) {
    enter("scn_tavern");
    open("pop_quest");
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(isShown("lblEmpty"));
    // The empty log is closed, and its end awaited, before the quests change, so the second open
    // shows a log opened on the new state.
    closeOverlay(app());
    untilOverlay("");

    finishQuest(TUTORIAL_QUEST);
    app().mgr_quest.accept("wolf_fang");
    give("wolf_fang", 3);
    app().mgr_quest.accept("toll_bridge");
    open("pop_quest");
    // The exact match also proves that the finished tutorial is left out. Three fangs in the bag
    // give 3/3 without any further step, and the untouched bridge stands at 0/1.
    EXPECT_THAT(names(), testing::ElementsAre(name("wolf_fang") + "(3/3)", name("toll_bridge") + "(0/1)"));
    EXPECT_FALSE(isShown("lblEmpty"));
}

}  // namespace
}  // namespace gm
