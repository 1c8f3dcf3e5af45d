// The tavern: where it puts the party, who sits down, the squad it breaks up, the prompt it shows once, and the
// people standing in front of the counter.
#include "hub_test.h"
#include "screens/tavern/scn_tavern.h"

namespace gm {
namespace {

class TavernTest : public HubTest {};

struct PositionCase {
    std::string saved, tavern;
};

TEST_F(TavernTest, BringsTheWholePartyToItsRegionsTavern) {
    const PositionCase cases[] = {
        {"pt3", "pt1"},     {"pt14", "pt11"}, {"pt11", "pt11"}, {"pt_vigny", "pt23"},  // The point's old name.
        {"nowhere", "pt1"}, {"", "pt1"},
    };
    for (const auto& [saved, tavern] : cases) {
        game().setPosition(saved);
        enter("scn_tavern");
        EXPECT_EQ(game().position(), tavern) << saved;
        enter("scn_tavern");  // Again, as from the tavern's own doors.
        EXPECT_EQ(game().position(), tavern) << saved;
    }
}

TEST_F(TavernTest, BreaksUpTheSquadAndSeatsOneHeroOnEachChair) {
    const std::vector<int> sids = hireMany(15);
    game().setSquad({sids[0], sids[1]});
    enter("scn_tavern");
    EXPECT_TRUE(game().squadSids().empty());
    for (int chair = 1; chair <= 14; ++chair) {
        const auto seat = findAll(fmt::format("sprChair{}/layerRole", chair));
        ASSERT_EQ(seat.size(), 1);
        EXPECT_EQ(seat[0]->asGroup()->children().size(), 1) << chair;
    }
}

TEST_F(TavernTest, AsksForARatingOnceWhenTheWolvesAreDealtWith) {
    enter("scn_tavern");
    EXPECT_FALSE(isShown("lblMsg"));
    finishQuest("wolf_fang");
    enter("scn_tavern");
    wait(500);
    EXPECT_EQ(text("lblMsg"), app().mgr_lang.getString("msgbox.rate"));
    tap("btnCancel");
    enter("scn_tavern");
    wait(500);
    EXPECT_FALSE(isShown("lblMsg"));
}

TEST_F(TavernTest, WhoeverStandsInFrontOfTheCounterIsDrawnInFrontOfIt) {
    // With the lesson done, the people in front of the counter have work to offer, and their marks rise over it.
    finishQuest("learn_battle_array");
    for (const char* tavern : {"pt1", "pt11", "pt23", "pt33"}) {
        game().setPosition(tavern);
        enter("scn_tavern");
        const NodePtr counter = findAll("sprCounter").at(0);
        const Group* room = counter->parent();
        const auto drawnAt = [&](const Node* node) {
            return std::ranges::find_if(room->children(), [&](const NodePtr& child) { return child.get() == node; }) -
                   room->children().begin();
        };
        const Box front = counter->contentBounds();
        int standing = 0;
        for (const NodePtr& feet : findAll("pos")) {
            const Node* person = feet.get();
            while (person->parent() && person->parent() != room) person = person->parent();
            if (person->parent() != room || feet->contentBounds().y <= front.y + front.height) continue;
            ++standing;
            EXPECT_GT(drawnAt(person), drawnAt(counter.get())) << tavern << " " << person->id;
        }
        EXPECT_GT(standing, 0) << tavern;
    }
}

}  // namespace
}  // namespace gm
