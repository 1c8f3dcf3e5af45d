// Battles that play themselves, seed by seed and field by field: every one ends, no script fails, nothing of it
// outlives the scene, and a seed gives the same save twice.
#include <random>

#include "battle/mgr_battlefield.h"
#include "game/script/mgr_script.h"
#include "scene_fixture.h"

namespace gm {
namespace {

/// A squad that pushes (shield slam, buckshot), counter-strikes (riposte), poisons (venom) and summons (totem, wolf).
const std::vector<std::vector<std::string>> SPECIAL_SQUAD = {{"c_knight", "shield_bash", "shield_slam", "riposte"},
                                                             {"c_gunner", "buckshot"},
                                                             {"c_rogue", "backstab", "venom"},
                                                             {"c_shaman", "totem", "spirit_wolf"}};
// An entry with nothing but a career keeps the skills of that career's own record. In
// SPECIAL_SQUAD the names after the career replace them, as hire() does below.
const std::vector<std::vector<std::string>> PLAIN_SQUAD = {{"c_knight"}, {"c_ranger"}, {"c_mage"}, {"c_cleric"}};

// One row of the table. The row with pt13 sets level 5 and heroLevel 1, so level 1 heroes meet a
// level 5 field; a row without either plays both at level 3.
struct AutoCase {
    std::string mapId;
    std::int64_t seed = 1;
    int level = 3;
    std::optional<int> heroLevel;  ///< The field's level by default.
    bool isSpecial = false;
    bool retreats = false;  ///< Played by hand, each hero waiting, until the player leaves at a frame of the seed.
};

/// What the table has seen happen. A death by poison is one at the start of a poisoned unit's turn.
struct Seen {
    // The counts add up over every row played with the same Seen, so one battle of the table is
    // enough to raise a count above zero.
    int pushes = 0, summons = 0, counterStrikes = 0, poisonDeaths = 0, retreats = 0;
};

std::string describe(const AutoCase& row) {
    return fmt::format("{} seed {}{}{}", row.mapId, row.seed, row.isSpecial ? " special" : "",
                       row.retreats ? " retreat" : "");
}

/// One battle on its own fresh game, from the squad's hiring to the scene after it.
class AutoBattle {
public:
    // The row is copied, but the driver is held by reference and must outlive the battle.
    AutoBattle(Driver& driver, const AutoCase& row) : driver_(driver), row_(row) {}

    void play(Seen& seen) {
        hire();
        App& app = driver_.app();
        GameManager& game = app.mgr_game;
        if (game.isMapLocked(row_.mapId)) game.unlockMap(row_.mapId);
        // A point won before offers auto battle.
        game.setFootmark(row_.mapId, app.clock.epochSeconds());
        // The result is empty when no battle comes of the map. The assertion must stand before the
        // move below, and it returns from play() alone, so the caller goes on to its next row.
        std::optional<BattlefieldData> bfd = genBattlefieldData(app, row_.mapId, row_.level, row_.seed);
        ASSERT_TRUE(bfd) << describe(row_);
        addStandIns(app);
        gotoScene(app, "scn_battle", BattleSceneParams{.bfd = std::move(*bfd), .pt = game.mapData.at(row_.mapId)});
        driver_.untilScene("scn_battle");
        // The scene opens with the offer of auto battle: btnOk takes it, btnCancel leaves the
        // heroes to be played by hand.
        driver_.tap(row_.retreats ? "btnCancel" : "btnOk");
        row_.retreats ? playUntilRetreat(seen) : playToTheEnd(seen);
    }

private:
    void hire() {
        GameManager& game = driver_.app().mgr_game;
        std::vector<int> sids;
        int number = 0;
        for (const std::vector<std::string>& member : row_.isSpecial ? SPECIAL_SQUAD : PLAIN_SQUAD) {
            // A copy of the career's record, so the level, name and skills set below leave the
            // shared data as it was.
            RoleData hero = game.careerData.at(member.front());
            hero.career = hero.id;
            hero.level = row_.heroLevel.value_or(row_.level);
            // Braces evaluate from left to right, so both numbers are the raised one: the first
            // hero gets 1 and 1, the second 2 and 2.
            hero.name = NameRecord{"m", ++number, number};
            if (member.size() > 1) {
                hero.skill.clear();
                // The first name is the career, so the skills start one after it. The special
                // knight ends up with shield_bash, shield_slam and riposte and nothing else.
                for (auto skill = member.begin() + 1; skill != member.end(); ++skill)
                    hero.skill.push_back({.id = *skill});
            }
            sids.push_back(game.addToTeam(std::move(hero)));
        }
        game.setSquad(sids);
    }

    // Valid only while the battle scene exists; a caller that may have left it asks battleScene()
    // first.
    BattleScene& scene() { return *battleScene(driver_); }

    /// One frame, watching the pushes, summons, counter-strikes and deaths at the start of a turn.
    void frame(Seen& seen) {
        // Events are found by comparing the field before and after the step, so all that is
        // compared later has to be taken before it. The shared pointers keep the units readable
        // even if the step removes them.
        BattleScene& battle = scene();
        BattleField& field = battle.field();
        const std::optional<BattleState> before = battle.battleState();
        const UnitPtr actor = battle.actingRole();
        const double actorHp = actor ? actor->hp() : 0;
        std::vector<UnitPtr> poisoned;
        for (const UnitPtr& unit : field.roles) {
            if (unit->isAvailabled() && (unit->isBuffed("poison") || unit->isBuffed("venom"))) poisoned.push_back(unit);
            // Units already on the field are noted before the step, so that one unknown after it
            // must have come during the step.
            remember(unit);
        }
        driver_.step();
        // The step may have closed the scene, and then the references to the battle and its field
        // must not be touched.
        if (!battleScene(driver_)) return;
        // Only the change into S_ADJUST counts, so a push that lasts many frames is one push, and
        // so is a second one that starts before the state is left.
        if (battle.battleState() == S_ADJUST && before != S_ADJUST) ++seen.pushes;
        for (const UnitPtr& unit : field.roles) {
            // Dead entries lock to null and match no unit on the field. The unit is remembered
            // right after, so it counts once.
            if (unit->isAlly && std::ranges::find(units_, unit, &std::weak_ptr<BattleUnit>::lock) == units_.end())
                ++seen.summons;
            remember(unit);
        }
        if (before == S_ROLE_ACTION_BEFORE_BEGIN) {
            // Only units that were standing and poisoned before the step are looked at, so a unit
            // that had already fallen is not counted again.
            seen.poisonDeaths += static_cast<int>(
                std::ranges::count_if(poisoned, [](const UnitPtr& unit) { return !unit->isAvailabled(); }));
        }
        // The striker hurt by the one it strikes: a counter-strike.
        if (actor && actor == battle.actingRole() && before == S_ROLE_ACTION_PROGRESS && actor->hp() < actorHp &&
            actor->secondaryState.inState(
                {PS_S_ACTION_ATTACK, PS_S_ACTION_ATTACK_TRAJ, PS_S_ACTION_ATTACK_END, PS_S_FINISHED})) {
            // The actor must be the same before and after the step, so a change of turn is not
            // taken for a blow. With 20 hit points before and 14 after, in one of the attack
            // states, the count goes up by one.
            ++seen.counterStrikes;
        }
    }

    // Holds units weakly and each one once. A strong pointer here would keep the unit alive and
    // fail the check in leave().
    void remember(const UnitPtr& unit) {
        const auto known = [&](const std::weak_ptr<BattleUnit>& held) { return held.lock() == unit; };
        if (std::ranges::none_of(units_, known)) units_.push_back(unit);
    }

    void playToTheEnd(Seen& seen) {
        // Taken while the scene still stands, because leave() needs it when there is no scene left
        // to ask.
        field_ = scene().field().handle<BattleField>();
        for (int frames = 0; driver_.app().scenes.overlayName() != "pop_battle_end"; ++frames) {
            // A failure returns from this method, so leave() and its checks are skipped for a
            // battle that does not end.
            ASSERT_LT(frames, FRAME_LIMIT) << describe(row_) << ": the battle never ends";
            frame(seen);
        }
        EXPECT_TRUE(scene().isBattleOver());
        driver_.untilOverlay("pop_battle_end");
        driver_.tap("btnClose");
        leave();
    }

    void playUntilRetreat(Seen& seen) {
        field_ = scene().field().handle<BattleField>();
        std::mt19937 draw(static_cast<std::uint32_t>(row_.seed));
        // The frame is drawn from the row's seed, so a run can be repeated. The standard fixes the
        // numbers of mt19937 but not those of the distribution, so another standard library may
        // pick another frame.
        const int leaveAt = std::uniform_int_distribution<int>(200, 1500)(draw);
        // The battle may also end before the player leaves. Then no retreat is counted, and the
        // test that expects two of them fails.
        for (int frames = 0; battleScene(driver_) && driver_.app().scenes.overlayName() != "pop_battle_end"; ++frames) {
            ASSERT_LT(frames, FRAME_LIMIT) << describe(row_);
            // The button may be out of reach at the drawn frame, so the retreat comes at the first
            // later frame in which it can be tapped.
            if (frames >= leaveAt && driver_.canTap("btnRetreat")) {
                driver_.tap("btnRetreat");
                driver_.tap("btnOk");
                ++seen.retreats;
                driver_.untilScene("scn_map");
                // A retreat books nothing.
                EXPECT_EQ(driver_.app().mgr_game.getInt("summary_battle_won"), 0) << describe(row_);
                EXPECT_EQ(driver_.app().mgr_game.getInt("summary_battle_failed"), 0) << describe(row_);
                break;
            }
            const UnitPtr actor = scene().actingRole();
            if (actor && actor->style == Side::Player && !actor->isAuto && driver_.canTap("layerBottom/btnAction")) {
                // Positions count from 1 and the last button ends the turn: with five buttons the
                // tap goes to btnAction:5.
                driver_.tap(fmt::format("layerBottom/btnAction:{}", driver_.findAll("layerBottom/btnAction").size()));
            }
            frame(seen);
        }
        if (driver_.app().scenes.overlayName() == "pop_battle_end") driver_.tap("btnClose");
        leave();
    }

    /// The next scene shows, and nothing of the battle is left.
    void leave() {
        driver_.until("the scene after the battle",
                      [&] { return !battleScene(driver_) && !driver_.app().scenes.isChanging(); });
        // Two more frames pass before the checks, so what is released just after the change of
        // scene is not reported as left over.
        driver_.step(2);
        // Expired means that no shared pointer is left anywhere, this test included, so no method
        // here may store one in a member.
        EXPECT_TRUE(field_.expired()) << describe(row_);
        EXPECT_TRUE(std::ranges::all_of(units_, &std::weak_ptr<BattleUnit>::expired)) << describe(row_);
        EXPECT_EQ(driver_.console().find("COMMAND Error"), std::string::npos) << describe(row_) << driver_.console();
        EXPECT_EQ(driver_.console().find("UNKNOWN COMMAND"), std::string::npos) << describe(row_);
        // Handlers of the field's events and the turn-order bar swallow their failures, but say so.
        EXPECT_EQ(driver_.console().find("failed:"), std::string::npos) << describe(row_) << driver_.console();
    }

    // Comes to 108000 frames, a bound that turns an endless battle into a failure instead of a
    // hanging run.
    static constexpr int FRAME_LIMIT = 60 * 60 * 30;

    Driver& driver_;
    AutoCase row_;
    std::weak_ptr<BattleField> field_;
    std::vector<std::weak_ptr<BattleUnit>> units_;
};

/// Every property of the game's save, as text.
std::string saveOf(Driver& driver) {
    // One line for each property, in the order of its declaration, so two saves can be compared as
    // plain strings.
    std::string save;
    for (const SavePropertyDecl& property : driver.app().mgr_game.basePropertiesData) {
        save += property.key + "=" + driver.app().mgr_game.get(property.key).toText() + "\n";
    }
    return save;
}

// The test of equal saves picks rows by position, 1 and 5, and the first test expects exactly as
// many retreats as rows that ask for one. Adding or moving rows means looking at both.
const std::vector<AutoCase> TABLE = {
    {.mapId = "pt2", .seed = 1},
    {.mapId = "pt4", .seed = 2},
    {.mapId = "pt6", .seed = 3},
    {.mapId = "pt8", .seed = 4, .level = 4},
    {.mapId = "pt4", .seed = 5, .isSpecial = true},
    {.mapId = "pt6", .seed = 6, .isSpecial = true},
    {.mapId = "pt7", .seed = 7, .level = 4, .isSpecial = true},
    {.mapId = "pt13", .seed = 20, .level = 5, .heroLevel = 1},
    {.mapId = "pt17", .seed = 21, .level = 5, .heroLevel = 1},
    {.mapId = "pt4", .seed = 8, .retreats = true},
    {.mapId = "pt6", .seed = 9, .isSpecial = true, .retreats = true},
};

TEST(BattleAutoTest, EveryBattleOfTheTableEndsCleanly) {
    Seen seen;
    for (const AutoCase& row : TABLE) {
        // Each row gets its own driver, so no save, console text or unlocked map reaches the next
        // row.
        Driver driver;
        AutoBattle(driver, row).play(seen);
    }
    fmt::print("pushes {}, summons {}, counter-strikes {}, deaths by poison {}, retreats {}\n", seen.pushes,
               seen.summons, seen.counterStrikes, seen.poisonDeaths, seen.retreats);
    // Without these counts a new seed or rule could leave the special paths unplayed while every
    // battle still ended well.
    EXPECT_GT(seen.pushes, 0);
    EXPECT_GT(seen.summons, 0);
    EXPECT_GT(seen.counterStrikes, 0);
    EXPECT_GT(seen.poisonDeaths, 0);
    EXPECT_EQ(seen.retreats, 2);
}

TEST(BattleAutoTest, TheSameSeedGivesTheSameSaveTwice) {
    for (const AutoCase& row : {TABLE[1], TABLE[5]}) {
        std::array<std::string, 2> saves;
        // Taken by reference, so the text lands in the array. The first driver is gone before the
        // second starts.
        for (std::string& save : saves) {
            Driver driver;
            Seen seen;
            AutoBattle(driver, row).play(seen);
            save = saveOf(driver);
        }
        EXPECT_EQ(saves[0], saves[1]) << describe(row);
    }
}

}  // namespace
}  // namespace gm
