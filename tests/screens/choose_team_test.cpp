// The squad choice: who is shown in which slot, how ticks come and go, and the squad that OK stores.
#include "hub_test.h"
#include "screens/team/pop_choose_team.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

TEST(SquadChoice, AFifthTickDropsTheOldest) {
    std::vector<int> selection;
    for (int sid : {1, 2, 3, 4, 5}) tickHero(selection, sid);
    EXPECT_THAT(selection, ElementsAre(2, 3, 4, 5));
    tickHero(selection, 3);
    tickHero(selection, 6);
    EXPECT_THAT(selection, ElementsAre(2, 4, 5, 6));
}

/// Where OK leads in these tests: a scene that leaves the squad alone.
struct Elsewhere : Scene {
    void create() override {}
};

class ChooseTeamTest : public HubTest {
protected:
    ChooseTeamTest() {
        app().scenes.add("test_elsewhere", [](const std::any&) { return std::make_unique<Elsewhere>(); });
    }
    void openChoice() {
        enter("scn_tavern");
        open("pop_choose_team", ChooseTeamParams{.nextScene = "test_elsewhere", .curScene = "scn_tavern"});
    }
    std::string shownName(int slot) { return text(fmt::format("layerHero{}/lblName", slot)); }
};

TEST_F(ChooseTeamTest, ShowsTheHighestLevelsFirstAndHidesTheSpareSlots) {
    std::vector<int> sids;
    for (int level : {3, 9, 5, 9, 1, 7}) sids.push_back(hire("c_knight", level));
    openChoice();
    const auto levelOf = [&](int slot) { return text(fmt::format("layerHero{}/lblLevel", slot)); };
    std::vector<std::string> levels;
    for (int slot = 1; slot <= 6; ++slot) levels.push_back(levelOf(slot));
    EXPECT_THAT(levels, ElementsAre("Lv. 9", "Lv. 9", "Lv. 7", "Lv. 5", "Lv. 3", "Lv. 1"));
    for (int slot = 7; slot <= 14; ++slot) EXPECT_FALSE(isShown(fmt::format("layerHero{}", slot))) << slot;
}

TEST_F(ChooseTeamTest, StoresTheTickedInOrderAndTheAlliesAfterThem) {
    const std::vector<int> sids = hireMany(7);
    edit(sids[1], [](RoleData& hero) { hero.isAlly = true; });
    edit(sids[4], [](RoleData& hero) { hero.isAlly = true; });
    openChoice();
    EXPECT_FALSE(isEnabled("btnOk"));
    // The slots hold the five heroes in team order, as their levels are equal: 0, 2, 3, 5, 6.
    for (int slot : {4, 1, 5, 2}) tap(fmt::format("layerHero{}/btnSelect", slot));
    EXPECT_TRUE(isShown("layerHero4/sprCheck"));
    EXPECT_FALSE(isShown("layerHero3/sprCheck"));
    tap("btnOk");
    untilScene("test_elsewhere");
    EXPECT_THAT(game().squadSids(), ElementsAre(sids[5], sids[0], sids[6], sids[2], sids[1], sids[4]));
    EXPECT_THAT(sidsOf(game().getTeam()), ElementsAreArray(sids));
}

TEST_F(ChooseTeamTest, AWholeNameTooLongForItsLineGivesWayToTheGivenName) {
    // Japanese names run long in the slot's one line; a short one still shows whole.
    app().mgr_settings.set("lang", "ja");
    app().mgr_lang.init();
    const NameRecord longName{.sexual = "m", .first = 6, .last = 7};
    const NameRecord shortName{.sexual = "m", .first = 34, .last = 10};
    const std::vector<int> sids = hireMany(2);
    edit(sids[0], [&](RoleData& hero) { hero.name = longName; });
    edit(sids[1], [&](RoleData& hero) { hero.name = shortName; });
    openChoice();
    EXPECT_EQ(shownName(1), game().getFirstName(longName));
    EXPECT_EQ(shownName(2), game().getNameString(shortName));
}

TEST_F(ChooseTeamTest, CancelLeavesTheSquadEmpty) {
    hireMany(5);
    openChoice();
    tap("layerHero1/btnSelect");
    tap("btnCancel");
    untilOverlay("");
    EXPECT_THAT(game().squadSids(), IsEmpty());
}

}  // namespace
}  // namespace gm
