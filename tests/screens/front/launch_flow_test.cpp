// From the splash through the title's gates and the opening film into play, and the relay scene.
#include "common/mgr_audio.h"
#include "common/mgr_plugin.h"
#include "platform/device.h"
#include "screens/front/front_test.h"
#include "screens/front/scn_mainmenu.h"
#include "screens/front/scn_opening.h"
#include "screens/front/scn_trans.h"
#include "support/loopback_server.h"

namespace gm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class LaunchFlowTest : public FrontTest {};

TEST_F(LaunchFlowTest, TheSplashLeadsToTheTitleAfterItsLogos) {
    EXPECT_EQ(app().scenes.sceneName(), "scn_splash");
    // Two logos pop in one after the other, and the second holds; frames round each step up.
    const double start = clock().now();
    until("the title", [&] { return app().scenes.sceneName() == "scn_mainmenu"; });
    EXPECT_GE(clock().now() - start, 2620);
    // The lower bound catches a splash cut short and the upper one a splash that lingers; the 100
    // ms are the slack for that rounding.
    EXPECT_LE(clock().now() - start, 2620 + 100);
    EXPECT_EQ(app().mgr_audio.musicId(), MainMenuScene::MUSIC);
}

TEST_F(LaunchFlowTest, ConsentHoldsTheMenuUntilItIsGiven) {
    // Leaves policy.accept unset, so Start and Settings are already off before the overlay has
    // appeared.
    toTitle(false);
    EXPECT_FALSE(isEnabled("btnStart"));
    EXPECT_FALSE(isEnabled("btnSettings"));
    untilOverlay("pop_policy");
    // Declining leaves the question standing, however often.
    for (int press = 0; press < 3; ++press) tap("btnNo");
    // Gives a closing overlay time to go, so that a press on No that did dismiss it would be
    // noticed.
    wait(500);
    EXPECT_EQ(app().scenes.overlayName(), "pop_policy");
    EXPECT_FALSE(canTap("btnStart"));

    tap("btnYes");
    untilOverlay("");
    EXPECT_TRUE(settings().getBool("policy.accept"));
    EXPECT_TRUE(canTap("btnStart"));

    // The title comes again, as after a change of language, and asks no more.
    gotoScene(app(), "scn_mainmenu");
    untilScene("scn_mainmenu");
    // The question may come a little after the scene opens, so an immediate check could pass too
    // early.
    wait(1000);
    EXPECT_EQ(app().scenes.overlayName(), "");
}

TEST_F(LaunchFlowTest, EnteringTheTitleAgainStartsItsMusicFromTheBeginning) {
    toTitle();
    EXPECT_TRUE(app().mgr_audio.isMusicPlaying());
    // Silences the track first; otherwise the check below could pass on music left from the first
    // visit.
    app().mgr_audio.stopMusic();
    gotoScene(app(), "scn_mainmenu");
    untilScene("scn_mainmenu");
    EXPECT_TRUE(app().mgr_audio.isMusicPlaying());
    EXPECT_EQ(app().mgr_audio.musicId(), MainMenuScene::MUSIC);
}

TEST_F(LaunchFlowTest, AFirstStartAsksForANameAndThenPlaysTheFilmOnce) {
    toTitle(true, "");
    tap("btnStart");
    untilOverlay("pop_new_nickname");
    EXPECT_FALSE(app().mgr_plugin.isAvailabled()) << "nothing starts before a name is given";
    type("Rowan");
    tap("btnOK");
    untilOverlay("");
    EXPECT_EQ(app().scenes.sceneName(), "scn_mainmenu");

    tap("btnStart");
    untilScene("scn_opening");
    EXPECT_TRUE(app().mgr_plugin.isAvailabled());
    EXPECT_FALSE(isShown("btnContinue"));
    // The film's length is in seconds and wait takes milliseconds; the extra 100 carry it just
    // past the end, when Continue can be tapped.
    wait(OpeningScene::FILM_SECONDS * 1000 + 100);
    tap("btnContinue");
    untilScene("scn_tavern");
    EXPECT_TRUE(game().getBool("opening_watched"));
    EXPECT_EQ(arrivals.back().position, "pt1");

    // With the film seen, Start goes straight in.
    toTitle();
    // The shared pointer keeps the button alive past its scene, so its state can still be read
    // after the jump to the tavern.
    const auto start = std::dynamic_pointer_cast<TuiButton>(node("btnStart"));
    tap("btnStart");
    untilScene("scn_tavern");
    EXPECT_EQ(arrivals.size(), 2u);
    EXPECT_FALSE(start->getEnabled()) << "the title's Start stays off once the game is entered";
}

TEST_F(LaunchFlowTest, TheGameIsEnteredAtASoundPointInTheTavernOrOnTheMap) {
    const struct {
        const char* saved;
        bool hasSquad;
        const char* scene;
        const char* position;
    } cases[] = {
        {"", true, "scn_tavern", "pt1"},            // a first game
        {"pt_vigny", true, "scn_tavern", "pt23"},   // an older save's name of the town
        {"pt_nowhere", true, "scn_tavern", "pt1"},  // an adopted cloud copy of another build
        {"pt2", true, "scn_map", "pt2"},            // out on the moor
        {"pt2", false, "scn_tavern", "pt2"},        // nobody to walk with
        {"pt11", true, "scn_tavern", "pt11"},       // at a tavern
    };
    for (const auto& c : cases) {
        // Exactly one arrival is expected per case and index 0 is read, so the arrivals of the
        // case before must go.
        arrivals.clear();
        // An empty string stands for a game with no saved position and is stored as a null value;
        // "pt2" is stored as a record whose pt is "pt2".
        game().set("position", c.saved[0] ? Value(Record{{"pt", c.saved}}) : Value());
        // Empties the squad left by the case before; otherwise the pt2 case without a squad would
        // inherit one and lead to the map.
        game().setSquad({});
        if (c.hasSquad) formSquad();
        game().set("opening_watched", true);
        toTitle();
        tap("btnStart");
        untilScene(c.scene);
        ASSERT_EQ(arrivals.size(), 1u) << c.saved;
        EXPECT_EQ(arrivals[0].position, c.position) << "written before the scene is built: " << c.saved;
        EXPECT_EQ(game().position(), c.position);
    }
}

TEST_F(LaunchFlowTest, TheTitleCleansTheBagAndTheFilmLeavesIt) {
    game().addToInventory("hide", 2, true);
    const auto emptyEntries = [&] {
        return std::ranges::count_if(game().bagEntries(), [](const BagEntry& entry) { return entry.amount <= 0; });
    };
    // Appends a herb entry of amount 0 to a copy of the bag and stores the whole list back, so the
    // 2 hides stay.
    const auto leaveAnEmptyEntry = [&] {
        List bag = game().getTable("bag").asList();
        bag.push_back(Record{{"id", "herb"}, {"amount", 0}});
        game().set("bag", bag);
    };
    leaveAnEmptyEntry();
    gotoScene(app(), "scn_opening");
    untilScene("scn_opening");
    until("the film to end", [&] { return isShown("btnContinue"); });
    tap("btnContinue");
    untilScene("scn_tavern");
    // This way in does not pass the title, so the empty entry is still there. The film has also
    // marked itself as watched, which lets Start below lead to the tavern without it.
    EXPECT_EQ(emptyEntries(), 1);

    toTitle();
    tap("btnStart");
    untilScene("scn_tavern");
    EXPECT_EQ(emptyEntries(), 0);
}

TEST_F(LaunchFlowTest, ReplacedSkillsGoFromTheSavedTeamWhenTheTitleOpens) {
    // A skill that names another in its instead_skill list.
    std::string replacer, replaced;
    // Takes the pair of skills from the loaded table instead of naming fixed ids, so the test
    // keeps working when the skills change, as long as one of them replaces another.
    for (const SkillRecord& skill : game().skillData) {
        if (!skill.instead_skill.empty()) {
            replacer = skill.id;
            replaced = skill.instead_skill.front();
            break;
        }
    }
    ASSERT_FALSE(replacer.empty()) << "the skill table names no replacement";
    formSquad();
    const int sid = game().squadSids().front();
    game().editRole(sid, [&](RoleData& hero) {
        // The hero holds both halves of the pair and an unknown id. Opening the title drops the
        // replaced skill alone, and the other two keep their order.
        hero.skill = {{.id = replaced}, {.id = replacer}, {.id = "no_such_skill"}};
    });
    toTitle();
    const RoleData hero = *game().getSavedRole(sid);
    std::vector<std::string> kept;
    for (const SkillEntry& skill : hero.skill) kept.push_back(skill.id);
    EXPECT_THAT(kept, ElementsAre(replacer, "no_such_skill"));
}

TEST_F(LaunchFlowTest, RelayRebuildsTheSceneThatThePlayerCameFrom) {
    gotoScene(app(), "scn_map");
    untilScene("scn_map");
    gotoScene(app(), "scn_trans", RelayParams{"scn_map"});
    untilScene("scn_trans");
    // Stops 20 ms short of the delay, so the relay scene must still be showing.
    wait(RelayScene::RELAY_DELAY - 20);
    EXPECT_EQ(app().scenes.sceneName(), "scn_trans");
    untilScene("scn_map");
    // The map was built once by gotoScene and once by the relay, so 2 arrivals mean a new scene
    // and not the old one shown again.
    EXPECT_EQ(arrivals.size(), 2u);
}

TEST_F(LaunchFlowTest, TheEndingLeadsBackToTheSplash) {
    gotoScene(app(), "scn_ending");
    untilScene("scn_ending");
    EXPECT_FALSE(app().mgr_audio.isMusicPlaying());
    tap("btnContinue");
    // Read without a wait: the scene has changed by the time the tap returns.
    EXPECT_EQ(app().scenes.sceneName(), "scn_splash");
}

// The server base must stay first. Bases are constructed in the order listed, and FrontTest takes
// server.url in its launch options, so with the order reversed the address would be read from a
// server not yet constructed.
class UpdateGateTest : public WithLoopbackServer, public FrontTest {
protected:
    UpdateGateTest() : FrontTest({.server = server.url}) {
        app().device.opener = [this](const std::string& url) { opened.push_back(url); };
    }
    std::vector<std::string> opened;
};

TEST_F(UpdateGateTest, ANewerBuildStopsEveryStartAndOpensOnlyAnUpdateAddress) {
    for (const auto& [url, isOpened] :
         std::vector<std::pair<std::string, bool>>{{"https://gravenmoor.example/get", true},
                                                   {"market://details?id=gravenmoor", true},
                                                   {"file:///home", false},
                                                   {"javascript:alert(1)", false},
                                                   {"--version", false}}) {
        // Drops what the round before opened. The https and market addresses each leave one entry
        // here, while the file, javascript and option-like ones leave none.
        opened.clear();
        settings().set("ver", 99);
        settings().set("update_url", url);
        toTitle();
        tap("btnStart");
        EXPECT_TRUE(app().mgr_plugin.isAvailabled()) << "the plug-ins start before the test";
        tap("btnOk");
        wait(500);
        EXPECT_EQ(app().scenes.sceneName(), "scn_mainmenu");
        EXPECT_EQ(opened, isOpened ? std::vector{url} : std::vector<std::string>{}) << url;
    }
    // Waits for requests under way, so that one sent by a blocked start would be in the list.
    untilRepliesArrive();
    EXPECT_THAT(server.paths(), Not(Contains("/remote_state")));
}

TEST_F(UpdateGateTest, StartAsksForTheRemoteStateAndTheCloudCopyWithoutWaiting) {
    // Version 1 does not hold the start as 99 does above, and with the film marked as seen Start
    // can reach the tavern.
    settings().set("ver", 1);
    game().set("opening_watched", true);
    toTitle(true, "");
    tap("btnStart");
    untilOverlay("pop_new_nickname");
    untilRepliesArrive();
    EXPECT_THAT(server.paths(), Not(Contains("/remote_state"))) << "no request goes before a name is given";
    EXPECT_THAT(server.paths(), Not(Contains("/cloud_get")));
    // The newline confirms the name without a tap on OK. The overlay then closes onto the title,
    // and it is the second Start that sends both requests.
    type("Rowan\n");
    untilOverlay("");
    tap("btnStart");
    untilScene("scn_tavern");
    untilRepliesArrive();
    EXPECT_THAT(server.paths(), Contains("/remote_state"));
    EXPECT_THAT(server.paths(), Contains("/cloud_get"));
}

}  // namespace
}  // namespace gm
