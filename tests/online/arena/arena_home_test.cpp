// The arena's home against a scripted server: what each kind of answer shows, and the ways out of every failure.
#include "common/cfg.h"
#include "common/ui/tui_button.h"
#include "game/ui/scene_params.h"
#include "online/arena/arena_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the arena's home against a scripted server and checks both what the player sees and what is
// sent. A test scripts the answers, enters the scene, taps, and then reads labels, boxes, toasts
// and the recorded requests. /arena_info fills the home; if the player has a defence team, the
// restore op then asks about an open fight, and /arena_setdef stores a new defence. Answers have
// to be scripted before the step that asks for them. Tests that loop over cases put the answer,
// the wait and sometimes the server address back in order for each round.
class ArenaHomeTest : public ArenaTest {
protected:
    /// arena_info with a defence team of those heroes and some recent fights.
    void defendWith(const std::vector<int>& sids, std::string_view records = "[]") {
        // State 1 together with team_info is the answer for a player who has a defence. Doubled
        // braces are how fmt writes a single one, so the raw text holds plain JSON once it is
        // formatted.
        server.answer("/arena_info", {200, fmt::format(R"({{"state": 1, "record": {}, "info": {},)"
                                                       R"( "team_info": {{"score": 1234, "team": {}}}}})",
                                                       records, ARENA_FIELD, teamJson(sids))});
    }
    std::string selfId() { return app().mgr_plugin.getGCPlayerID(); }
    /// The check marks of the setup panel's slots that show.
    std::vector<bool> checks() {
        std::vector<bool> marks;
        // Counts up from 1 until a slot is not shown, so the length of the result is the number of
        // slots on show. A list with one slot too many or too few therefore fails the comparison
        // as well.
        for (int slot = 1; isShown(fmt::format("layerHero{}", slot)); ++slot) {
            marks.push_back(isShown(fmt::format("layerHero{}/sprCheck", slot)));
        }
        return marks;
    }
    /// Leaves the scene below the box, whatever it is, by the box's OK.
    void pressOk() {
        tap("btnOk");
        wait(400);
    }
};

TEST_F(ArenaHomeTest, ADefenceTeamEnablesEverythingAndAsksOnceForAFightToResume) {
    const std::vector<int> sids = hireCompany();
    defendWith(sids);
    // Scripted without a query, in contrast to the tests that script a single op. State 0 to the
    // restore op means that there is nothing to offer, so no box comes up.
    server.answer("/arena_op", {200, R"({"state": 0})"});
    enterArena();
    EXPECT_EQ(text("lblGCName"), PLAYER);
    EXPECT_EQ(text("lblScore"), "1234");
    EXPECT_EQ(text("lblTitle"), "Season 3");
    EXPECT_TRUE(isEnabled("btnSetDef"));
    EXPECT_TRUE(isEnabled("btnFindBattle"));
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_EQ(box(), "");
    // Entering the home once sends exactly one question about resuming.
    EXPECT_THAT(sentOps(), ElementsAre("restore"));
    for (int slot = 1; slot <= 5; ++slot) {
        // The layers count from 1 and the ids from 0, so layerP1 shows sids[0].
        const RoleData hero = *game().getSavedRole(sids[slot - 1]);
        EXPECT_EQ(text(fmt::format("layerP{}/lblLevel", slot)), std::to_string(hero.level));
        EXPECT_EQ(text(fmt::format("layerP{}/lblCareer", slot)), app().mgr_lang.getString("career." + hero.career));
    }
    ASSERT_TRUE(game().arena_info);
    EXPECT_EQ(game().arena_info->init_script, "battlebegin");
    EXPECT_THAT(server.paths(), testing::Contains("/cloud_get")) << "the save goes up, so the server knows the heroes";
}

TEST_F(ArenaHomeTest, RecentFightsShowWhoAttackedAndWhoWon) {
    const std::string self = selfId();
    // The first two fights carry the player's own id as the attacker, which makes them attacks;
    // the others were defences. The flag is_att_win speaks for the attacker, so a defender reads
    // it the other way round: Tom's 1 is a defeat for the player and Ada's 0 is a win. Tom's flag
    // is sent as text, which must count like the number.
    defendWith(
        hireCompany(),
        fmt::format(R"([{{"att_gc_id": "{0}", "att_gc_name": "Rowan", "def_gc_name": "Meredith", "is_att_win": 1,)"
                    R"( "createtime": "2026-12-28 21:14"}},)"
                    R"( {{"att_gc_id": "{0}", "att_gc_name": "Rowan", "def_gc_name": "Wilf", "is_att_win": 0,)"
                    R"( "createtime": "2026-12-28 20:00"}},)"
                    R"( {{"att_gc_id": "tom", "att_gc_name": "Tom", "def_gc_name": "Rowan", "is_att_win": "1",)"
                    R"( "createtime": "2026-12-27 19:02"}},)"
                    R"( {{"att_gc_id": "ada", "att_gc_name": "Ada", "def_gc_name": "Rowan", "is_att_win": 0,)"
                    R"( "createtime": "2026-12-27 08:45"}},)"
                    R"( {{"att_gc_id": "long", "att_gc_name": "Meredith Ashgrove, Keeper of the Barrow Lamps",)"
                    R"( "def_gc_name": "Rowan", "is_att_win": 1, "createtime": "2026-12-26 08:45"}}])",
                    self));
    server.answer("/arena_op", {200, R"({"state": 0})"});
    enterArena();
    const struct {
        const char* players;
        bool isAttack, isWon;
    } rows[] = {{"Rowan VS Meredith", true, true},
                {"Rowan VS Wilf", true, false},
                {"Tom VS Rowan", false, false},
                {"Ada VS Rowan", false, true}};
    // The layout's red, on the scale of 0 to 1: 255 would come out white.
    const Color lost = Color::fromBytes(255, 100, 100);
    // Covers the four fights in the table, in the order sent. The fifth, with the long name, is
    // checked on its own below.
    for (int i = 0; i < std::ssize(rows); ++i) {
        const std::string row = fmt::format("layerRecord/root:{}/", i + 1);
        EXPECT_EQ(text(row + "lblPlayers"), rows[i].players);
        EXPECT_EQ(isShown(row + "sprAtt"), rows[i].isAttack) << rows[i].players;
        EXPECT_EQ(isShown(row + "sprDef"), !rows[i].isAttack) << rows[i].players;
        EXPECT_EQ(isShown(row + "sprWin"), rows[i].isWon) << rows[i].players;
        EXPECT_EQ(isShown(row + "sprDefeat"), !rows[i].isWon) << rows[i].players;
        // A cast to a reference throws if the node is of another type, so a changed layout fails
        // here instead of yielding a null pointer.
        const auto& label = dynamic_cast<const FontLabel&>(*node(row + "lblPlayers"));
        // Compares both ways: a lost fight must be in this red, and a won one must not be.
        EXPECT_EQ(label.textObject().fill == lost, !rows[i].isWon) << rows[i].players;
    }
    EXPECT_EQ(text("layerRecord/root:1/lblCreatetime"), "2026-12-28 21:14");
    // A name too long for the row is cut short, rather than running into the time below it.
    const std::string cut = text("layerRecord/root:5/lblPlayers");
    EXPECT_TRUE(cut.starts_with("Meredith Ashgrove") && cut.ends_with("…")) << cut;
}

TEST_F(ArenaHomeTest, WithoutADefenceOnlyTheSetupIsOpenAndNothingIsAskedAboutResuming) {
    hireCompany();
    // State 2 still opens the home, but with only the setup enabled. Its message is shown in a
    // box.
    server.answer("/arena_info", {200, infoReply(2, fmt::format(R"(, "msg": {})", message("Choose five to defend.")))});
    enterArena();
    EXPECT_TRUE(isEnabled("btnSetDef"));
    EXPECT_FALSE(isEnabled("btnFindBattle"));
    EXPECT_EQ(text("lblScore"), "?");
    // The question about a fight to resume is tied to having a defence, so no op at all goes out
    // here.
    EXPECT_THAT(sentOps(), IsEmpty());
    EXPECT_EQ(box(), "Choose five to defend.");
    pressOk();
    // The OK only closes the box here. After a refusal, state -1, the same button leaves for the
    // tavern.
    EXPECT_EQ(app().scenes.sceneName(), "scn_arena");
}

TEST_F(ArenaHomeTest, ARefusalIsShownAndItsOkLeavesForTheTavern) {
    // With a message the home stays until its box is confirmed. Without one there is nothing to
    // confirm, so it must leave by itself or the player would be stuck.
    for (const bool hasMessage : {true, false}) {
        server.answer("/arena_info", {200, hasMessage ? fmt::format(R"({{"state": -1, "msg": {}}})",
                                                                    message("The arena is closed for the night."))
                                                      : R"({"state": -1})"});
        enterArena();
        if (hasMessage) {
            EXPECT_EQ(box(), "The arena is closed for the night.");
            EXPECT_EQ(app().scenes.sceneName(), "scn_arena");
            pressOk();
        }
        untilScene("scn_tavern");
        // A refused player must not be left with a field from which a battle could be built.
        EXPECT_FALSE(game().arena_info) << hasMessage;
    }
}

TEST_F(ArenaHomeTest, AServerThatFailsInAnyWaySendsThePlayerBackToTheTavern) {
    // The cases go from the connection to the content: no address, no answer, a bad status, a body
    // that is not JSON, JSON of the wrong kind, a missing field and a record that is not an
    // object. The error status comes with an otherwise good body, so the status alone has to count
    // as failure.
    const struct {
        const char* name;
        std::string server;
        LoopbackServer::Answer answer;
    } cases[] = {
        {"no server", "", {}},
        {"down", "http://127.0.0.1:9", {}},
        {"an error status", server.url, {500, infoReply(2)}},
        {"not found", server.url, {404, "<html>Not found</html>"}},
        {"garbage", server.url, {200, "<html>oops"}},
        {"no object", server.url, {200, "[1, 2]"}},
        {"no field", server.url, {200, R"({"state": 2, "record": []})"}},
        {"a malformed record",
         server.url,
         {200, fmt::format(R"({{"state": 2, "record": [1], "info": {}}})", ARENA_FIELD)}},
    };
    hireCompany();
    for (const auto& each : cases) {
        // Set anew in each round, because the first two cases point away from the scripted server.
        app().cfg.setServer(each.server);
        server.answer("/arena_info", each.answer);
        gotoScene(app(), "scn_arena");
        untilScene("scn_tavern");
        EXPECT_TRUE(isToastShown("text.connect_failed")) << each.name;
        EXPECT_FALSE(game().arena_info) << each.name;
        // Outlasts the toast, which would otherwise still be up and satisfy the next case.
        wait(3000);
    }
}

TEST_F(ArenaHomeTest, WhileTheServerThinksOnlyCloseCanBeTouchedAndItsLateAnswerIsDropped) {
    hireCompany();
    // The answer takes 1500 ms, and Close is tapped after about 300, so it arrives when the home
    // is already gone.
    server.answer("/arena_info", {200, infoReply(2), 1500});
    gotoScene(app(), "scn_arena");
    untilScene("scn_arena");
    wait(300);
    EXPECT_TRUE(isShown("layerLoading"));
    EXPECT_FALSE(canTap("btnSetDef"));
    EXPECT_TRUE(canTap("btnClose"));
    tap("btnClose");
    untilScene("scn_tavern");
    settle();
    // Taking the late answer would have set the field, although the player had left.
    EXPECT_FALSE(game().arena_info);
    EXPECT_EQ(box(), "");

    // Patience is rewarded: the home comes up once the answer is in.
    gotoScene(app(), "scn_arena");
    untilScene("scn_arena");
    settle();
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_TRUE(isEnabled("btnSetDef"));
}

TEST_F(ArenaHomeTest, TheSetupListsOwnHeroesKeepsFiveAndStaysBelowClose) {
    const std::vector<int> sids = hireCompany(7);
    // Allies cannot defend. One of the seven hired heroes becomes an ally, so six slots are left,
    // and slot n shows own[n - 1].
    ASSERT_TRUE(game().editRole(sids[1], [](RoleData& hero) { hero.isAlly = true; }));
    const std::vector<int> own = {sids[0], sids[2], sids[3], sids[4], sids[5], sids[6]};
    server.answer("/arena_info", {200, infoReply(2)});
    enterArena();
    tap("btnSetDef");
    EXPECT_TRUE(canTap("btnClose")) << "too few heroes to choose must not keep the player in the panel";
    EXPECT_THAT(checks(), ElementsAre(false, false, false, false, false, false)) << "the ally stays out";
    EXPECT_FALSE(isEnabled("btnConfirm"));
    // Taps six slots where five may be chosen. The sixth tap pushes out the hero chosen first,
    // which leaves slots 2 to 6.
    for (int slot = 1; slot <= 6; ++slot) tap(fmt::format("layerHero{}/btnSelect", slot));
    EXPECT_THAT(checks(), ElementsAre(false, true, true, true, true, true)) << "a sixth drops the first";
    EXPECT_TRUE(isEnabled("btnConfirm"));
    // Tapping a chosen slot takes it out again. That leaves four, and the button opens only at
    // exactly five.
    tap("layerHero6/btnSelect");
    EXPECT_THAT(checks(), ElementsAre(false, true, true, true, true, false));
    EXPECT_FALSE(isEnabled("btnConfirm"));
    // Slot 1 comes back as the latest choice, not in its old place at the front.
    tap("layerHero1/btnSelect");
    EXPECT_TRUE(isEnabled("btnConfirm"));

    server.answer("/arena_setdef", {200, fmt::format(R"({{"state": 1, "msg": {}}})", message("They hold the line."))});
    tap("btnConfirm");
    settle();
    const std::vector<LoopbackServer::Request> stored = requestsTo("/arena_setdef");
    ASSERT_EQ(stored.size(), 1u);
    // Slots 2 to 5 were chosen first and slot 1 last, so own[0] goes out as p5. The hero of slot
    // 6, own[5], was taken out and is not sent.
    const std::vector<int> chosen = {own[1], own[2], own[3], own[4], own[0]};
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        EXPECT_EQ(stored[0].param(fmt::format("p{}", i + 1)), std::to_string(chosen[i])) << "in the order chosen";
    }
    EXPECT_EQ(stored[0].param("gc_name"), PLAYER);
    EXPECT_EQ(requestsTo("/arena_info").size(), 2u) << "the home reloads";
    EXPECT_EQ(box(), "They hold the line.");
    pressOk();
    tap("btnSetDef");
    // A stored defence empties the choice, so the panel starts afresh when it is opened again.
    EXPECT_THAT(checks(), ElementsAre(false, false, false, false, false, false));
    EXPECT_FALSE(isEnabled("btnConfirm"));
}

TEST_F(ArenaHomeTest, ARefusedDefenceKeepsTheChoiceAndAFailedOneLeaves) {
    hireCompany();
    server.answer("/arena_info", {200, infoReply(2)});
    enterArena();
    tap("btnSetDef");
    for (int slot = 1; slot <= 5; ++slot) tap(fmt::format("layerHero{}/btnSelect", slot));
    // State 0 refuses the defence. The panel closes without a reload, which is why only the first
    // /arena_info is counted below.
    server.answer("/arena_setdef", {200, R"({"state": 0})"});
    tap("btnConfirm");
    settle();
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_FALSE(isShown("layerHero/bgDetail"));
    EXPECT_EQ(requestsTo("/arena_info").size(), 1u);
    tap("btnSetDef");
    // The five marks are still there, so the player can try again without choosing anew.
    EXPECT_THAT(checks(), ElementsAre(true, true, true, true, true));

    // The body says that all went well, but the status is an error, and that decides: the player
    // is sent to the tavern.
    server.answer("/arena_setdef", {500, R"({"state": 1})"});
    tap("btnConfirm");
    untilScene("scn_tavern");
    EXPECT_TRUE(isToastShown("text.connect_failed"));
}

TEST_F(ArenaHomeTest, AFightThatWaitsIsOfferedAndItsOkResumesIt) {
    // Eight heroes are split into five defenders and three attackers. The defenders also serve as
    // the opponent's team.
    const std::vector<int> sids = hireCompany(8);
    const std::vector<int> defence(sids.begin(), sids.begin() + 5);
    const std::vector<int> attackers(sids.begin() + 5, sids.end());
    // The challenge made the attackers the squad, and no tavern has emptied it since.
    game().setSquad({attackers[0], attackers[2]});
    const std::string opponent = teamJson(defence);
    const std::string offer = message("Your fight with Meredith is not over.");
    // The fields resumes and toldFailed are separate because a fight can be offered and still not
    // start. Without a seed the box appears as usual, and the failure is told only after its OK.
    // An offer without a message does nothing even if the rest is complete, since there is no box
    // whose OK could accept it. State 2 has a message to show but no fight, so its OK just closes
    // the box.
    const struct {
        const char* name;
        std::string reply;
        std::string shown;
        bool resumes, toldFailed;
    } cases[] = {
        {"an offer", fightReply(opponent, fmt::format(R"(, "msg": {}, "team": {})", offer, teamJson(attackers))),
         "Your fight with Meredith is not over.", true, false},
        {"no message, no offer", fightReply(opponent, fmt::format(R"(, "team": {})", teamJson(attackers))), "", false,
         false},
        {"nothing to resume", fmt::format(R"({{"state": 2, "msg": {}}})", message("No fight is open.")),
         "No fight is open.", false, false},
        {"state 2 without a message", R"({"state": 2})", "", false, false},
        {"an offer without a seed",
         fmt::format(R"({{"state": 1, "msg": {}, "opponent": {{"gc_name": "Meredith", "team": {}}}}})", offer,
                     opponent),
         "Your fight with Meredith is not over.", false, true},
        {"garbage", "<html>", "", false, false},
    };
    defendWith(defence);
    for (const auto& each : cases) {
        // Emptied in each round, so that the size checked below counts this case's battles alone.
        battles.clear();
        server.answer("/arena_op?op=restore", {200, each.reply});
        enterArena();
        EXPECT_FALSE(isShown("layerLoading")) << each.name;
        EXPECT_EQ(box(), each.shown) << each.name;
        if (!each.shown.empty()) pressOk();
        settle();
        // Stops the test on a wrong count, since battles[0] is read below.
        ASSERT_EQ(battles.size(), each.resumes ? 1u : 0u) << each.name;
        EXPECT_EQ(isToastShown("tip.server_failed"), each.toldFailed) << each.name;
        if (each.resumes) {
            const BattleSceneParams& battle = battles[0];
            EXPECT_TRUE(battle.is_arena);
            EXPECT_EQ(battle.bfd.seed, 77);
            ASSERT_EQ(battle.team.size(), 1u) << "the squad's attackers are placed once";
            // The squad already holds the first and third attackers, so only the second is placed
            // by the battle's team.
            EXPECT_EQ(battle.team[0].sid, attackers[1]);
        } else {
            EXPECT_EQ(app().scenes.sceneName(), "scn_arena") << each.name;
        }
        // Gives a failure toast time to go, so that the next case's check for it starts from none.
        wait(3000);
    }
}

TEST_F(ArenaHomeTest, TheResumeIsAskedOnlyOnceTheLastFightsOutcomeIsIn) {
    defendWith(hireCompany());
    server.answer("/arena_op", {200, R"({"state": 0})"});
    // An open report stands for a fight whose outcome is still on its way to the server. Until it
    // ends, the home may not ask about resuming, or the server could still offer the fight that
    // has just finished.
    std::shared_ptr<ArenaReports::Report> report = game().arenaReports.start();
    enterArena();
    EXPECT_THAT(sentOps(), IsEmpty());
    // The wait is visible to the player, but Close stays within reach.
    EXPECT_TRUE(isShown("layerLoading"));
    EXPECT_TRUE(canTap("btnClose"));
    report->end();
    settle();
    EXPECT_THAT(sentOps(), ElementsAre("restore"));
    EXPECT_FALSE(isShown("layerLoading"));

    // An outcome that is never answered, dropped with its request, lets the home ask too.
    report = game().arenaReports.start();
    gotoScene(app(), "scn_tavern");
    enterArena();
    // This is still the question of the first visit; the second visit is held back by the new
    // report.
    EXPECT_THAT(sentOps(), ElementsAre("restore"));
    // The report is let go without a call to end, and that has to release the waiting home just
    // the same.
    report.reset();
    settle();
    EXPECT_THAT(sentOps(), ElementsAre("restore", "restore"));
}

TEST_F(ArenaHomeTest, TheShopOpensOnTheArenasStoreAndTheRankingByName) {
    std::vector<RemoteCraftParams> shops;
    app().scenes.add("pop_craft_remote", [&](const std::any& params) {
        shops.push_back(std::any_cast<RemoteCraftParams>(params));
        return std::make_unique<StandIn>();
    });
    hireCompany();
    server.answer("/arena_info", {200, infoReply(2)});
    enterArena();
    tap("btnShop");
    untilOverlay("pop_craft_remote");
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0].store, "arena");
    EXPECT_EQ(shops[0].category, "hat");
    closeOverlay(app());
    // The empty name waits until no overlay is open, so that the next tap reaches the home and not
    // the shop.
    untilOverlay("");
    tap("btnLeaderboard");
    untilScene("scn_arena_leaderboard");
}

TEST_F(ArenaHomeTest, ABackgroundOutsideTheResourcesIsDropped) {
    hireCompany();
    // The first three lead out of the resources: upwards, from the root and by a drive. The last
    // is a plain name and must be kept, so a rule that dropped every background would fail too.
    // The four backslashes become two in the string, which JSON reads as one.
    for (const char* bg : {"../../settings.jsn", "/etc/passwd", "C:\\\\boot.ini", "bg_fell.png"}) {
        std::string reply = infoReply(2);
        const std::string from = R"("bg": "bg_fell.png")";
        // Relies on infoReply holding exactly this text. If it were not found, replace would throw
        // for a position past the end, so the case could not pass without its change.
        reply.replace(reply.find(from), from.size(), fmt::format(R"("bg": "{}")", bg));
        server.answer("/arena_info", {200, reply});
        enterArena();
        // A bad background costs only itself: the field is still taken, with bg left empty.
        ASSERT_TRUE(game().arena_info) << bg;
        EXPECT_EQ(game().arena_info->bg, std::string_view(bg) == "bg_fell.png" ? bg : "") << bg;
        // Leaves the arena, so that the next round enters it anew and loads its own answer.
        gotoScene(app(), "scn_tavern");
    }
}

}  // namespace
}  // namespace gm
