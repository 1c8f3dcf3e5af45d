/*
 * Runs the whole game manager through new games and program restarts, and checks what survives in
 * the save and in the settings. Two restarts must be kept apart: game().restart() begins a new
 * game, while the fixture's restart() starts the program again on the same saved data. Tests that
 * cross the second one first put their state into the save, then read it back afterwards. The last
 * test needs no restart and checks how items and heroes are named in two languages.
 */
#include "game/mgr_game.h"

#include <fstream>

#include "base/clock.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "support/game_test.h"

namespace gm {
namespace {

// In seconds, to match epochSeconds().
constexpr std::int64_t DAY = 86400;

class GameManagerTest : public GameTest {
protected:
    GameManager& game() { return app().mgr_game; }
    Settings& settings() { return app().mgr_settings; }
    Path temp() const { return options().home / "temp"; }

    // An ofstream does not create folders, so temp must exist already. The unnamed stream closes
    // at the end of the statement, which puts the file on disk before a restart looks for it.
    void leaveInTemp(const std::string& name) { std::ofstream(temp() / name) << "cached"; }
};

TEST_F(GameManagerTest, ANewGameKeepsOnlyTheSaveGeneration) {
    settings().set("lang", "en");
    game().set("coin", 5);
    game().save();
    wait(2000);
    const Value generation = settings().get("sync_ver");
    // Without a real number here, the comparison after the new game could pass on two absent
    // values.
    ASSERT_GT(generation.toNumber().value_or(0), 0);

    game().restart();
    // An older cloud copy must not look newer than the new game.
    EXPECT_EQ(settings().get("sync_ver"), generation);
    // The language is dropped as well, so a new game clears more than the game's own properties.
    EXPECT_TRUE(settings().get("lang").isAbsent());
    EXPECT_EQ(game().getInt("coin"), 1000);
    EXPECT_TRUE(settings().getBool("settings.inited"));
    EXPECT_EQ(game().get("unlocked_career"), Value("c_knight|c_ranger|c_mage|c_cleric"));
}

TEST_F(GameManagerTest, DefaultsAreWrittenOnlyForANewSave) {
    // The default is stored as text, hence the comparison with a string here and getInt elsewhere.
    EXPECT_EQ(game().get("coin"), Value("1000"));
    EXPECT_EQ(game().get("helmet_visible"), Value(true));
    game().set("coin", 7);
    game().save();
    restart();
    EXPECT_EQ(game().getInt("coin"), 7);
}

TEST_F(GameManagerTest, TheTemporaryFolderIsEmptiedOnceADay) {
    struct Case {
        std::int64_t sinceLast;
        bool isEmptied;
    };
    // The limit is strict: exactly 86400 seconds is still too early, and 86401 is enough.
    for (const Case& test : {Case{DAY, false}, Case{DAY + 1, true}}) {
        leaveInTemp("cached.png");
        game().set("cache_clear_lasttime", static_cast<double>(clock().epochSeconds() - test.sinceLast));
        game().save();
        restart();
        EXPECT_EQ(!std::filesystem::exists(temp() / "cached.png"), test.isEmptied) << test.sinceLast;
        // The time is renewed only together with the clearing; in the first case it stays a day
        // old. This comparison needs the clock to show the same second as at the restart.
        EXPECT_EQ(game().getInt("cache_clear_lasttime") == clock().epochSeconds(), test.isEmptied);
    }
}

TEST_F(GameManagerTest, ASavedHeroKeepsWhatThisBuildDoesNotKnow) {
    const Value hero = Record{{"id", "c_knight"}, {"career", "c_knight"},        {"sid", 1},          {"level", 2},
                              {"pet", "crow"},    {"trophies", List{"fang", 3}}, {"future_stat", 4.5}};
    // Written as a raw value, so that the fields RoleData has no use for really are in the save.
    // Editing the level then sends the hero through RoleData and back, which is where pet,
    // trophies and future_stat could get lost.
    game().set("team", List{hero});
    ASSERT_TRUE(game().editRole(1, [](RoleData& role) { role.level = 3; }));
    restart();
    const Value& saved = game().get("team").asList().at(0);
    EXPECT_EQ(saved["level"], Value(3));
    EXPECT_EQ(saved["pet"], Value("crow"));
    EXPECT_EQ(saved["trophies"], hero["trophies"]);
    EXPECT_EQ(saved["future_stat"], Value(4.5));
}

TEST_F(GameManagerTest, NamesItemsAndHeroes) {
    const Language& language = app().mgr_lang;
    const std::string sword = language.getString("item.worn_sword.name");
    EXPECT_EQ(game().getItemName("worn_sword"), sword);
    // The bound mark is not shown and a repeated effect counts once, so this is one plus sign.
    // Four different effects below still show three.
    EXPECT_EQ(game().getItemName("*worn_sword;keen_1;keen_1"), sword + "+ ");
    EXPECT_EQ(game().getItemName("worn_sword;a;b;c;d"), sword + "+++ ");

    RoleData hero;
    hero.career = "c_knight";
    EXPECT_EQ(game().getRoleName(hero), language.getString("career.c_knight"));
    hero.name = NameRecord{"f", 3, 9};
    settings().set("lang", "en");
    // The setting alone does not switch the texts; init() loads them. The reference language sees
    // the change, as it is the same object.
    app().mgr_lang.init();
    EXPECT_EQ(game().getRoleName(hero), language.getString("name.first.f.3") + " " + language.getString("name.last.9"));
    settings().set("lang", "zh-Hans");
    app().mgr_lang.init();
    EXPECT_EQ(game().getRoleName(hero), language.getString("name.first.f.3") + "·" + language.getString("name.last.9"));
}

}  // namespace
}  // namespace gm
